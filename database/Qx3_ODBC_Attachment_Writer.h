#pragma once

#include <memory>

class Qx3_ODBC_Export_Context;
class Qx_List;

// Step 10 of the database export: the files and URLs attached to the project, then those of
// the processes, objects and states (each pool by name), the process flows each followed by
// its placed elements, the object uses and the OSTNs with theirs; one row per non-empty line
// in the order the attachment text holds them, numbered from 1 per owner.
class Qx3_ODBC_Attachment_Writer {
public:
    explicit Qx3_ODBC_Attachment_Writer(Qx3_ODBC_Export_Context& ctx) : ctx_(ctx) {}

    void write_attached_files();

private:
    std::unique_ptr<Qx_List> attachment_owner_list();
    void write_project_attached_files();
    void write_component_attached_files(const Qx_List& owners);

    Qx3_ODBC_Export_Context& ctx_;
};
