#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ODBC_Result;
class Qx3_Import_Context;
class Qx_Job_Status;
class Qx_ODBC_Import;
class odbcstream;

// What the section readers of the IDEF3 database import read through, handed to each one when
// it is made: the table reader (its statements, rows, element details, pool lists and
// messages; a stopped read stops every section), the import context (the project, the
// session, and the name lists and id pairs of the IDEF3 kinds), the statement stream for the
// few statements a section composes itself, and the job's progress.
struct Qx3_ODBC_Section_Services {
    Qx_ODBC_Import& tables;
    Qx3_Import_Context& cx;
    odbcstream& stream;
    Qx_Job_Status& job_status;
};

// The first count cells of a row, or nothing when one is missing (the read is then stopped).
std::optional<std::vector<std::string>> row_texts(Qx_ODBC_Import& tables, const ODBC_Result& result,
                                                  std::string_view table, std::size_t row,
                                                  std::size_t count);
