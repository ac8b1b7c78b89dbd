#pragma once

#include "database/ui/UI_ODBC_Output_Manager.h"

// The IDEF3 database export: the project's tables written by Qx3_Dump_ODBC.
class UI3_ODBC_Output_Manager : public UI_ODBC_Output_Manager {
public:
    using UI_ODBC_Output_Manager::UI_ODBC_Output_Manager;
    ~UI3_ODBC_Output_Manager() override;

    void write_output() override;
    std::unique_ptr<Qx_Output> create_writer(std::ostream& out, Qx_Job_Status& status) override;
};
