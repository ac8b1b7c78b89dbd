#include "tests/database/Export_Fixture.h"

#include "Odbcstre/ODBC_Result.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Time_Stamp.h"
#include "model/Qx_Unknown.h"
#include "model/Qx_Virtual_Property.h"
#include "tests/model/Test_Project.h"

#include <algorithm>

namespace {

Qx_Time_Stamp fixed_now() {
    return {7, 5, 9, 7, 3, 2001};
}

void define_property(Qx_Property& property, const char* type, const char* value,
                     const char* description) {
    Qx_Virtual_Property flat;
    flat.set_name(property.name().c_str());
    flat.set_type(type);
    flat.set_value(value);
    flat.set_description(description);
    flat.write_into_glossary(property.description(), true);
}

} // namespace

std::unique_ptr<Qx3_Project> make_tricky_project() {
    Qx_Time_Stamp::set_now_source(&fixed_now);
    int status = -1;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    if (status != 0) {
        return nullptr;
    }
    Qx3_Project& p = *project;
    p.set_name("Tom's Plant; --\xE4");
    p.set_creator("Ann O'Neil");
    p.set_used_at("Halle -- \xDF");
    Qx_Ref<Qx_Glossary>::adopt(p.get_or_create_description())->replace_text("Plan: 'x'; -- \xE9");

    auto source = Qx_Ref<Qx_Source>::adopt(p.create_source("Src 'A'"));
    auto note = Qx_Ref<Qx_Note>::adopt(p.create_note("Note'); DROP TABLE Project; --"));
    auto remark = Qx_Ref<Qx_Note>::adopt(p.create_note("Remark \xE9"));
    (void)note->add_note(remark.get());
    (void)remark->add_source(source.get());
    auto unknown = Qx_Ref<Qx_Unknown>::adopt(p.create_unknown("Unknown \xE4"));

    auto colour = Qx_Ref<Qx_Property>::adopt(p.create_property("Colour's"));
    define_property(*colour, "Integer", "Red's", "The shop's colour; --");
    auto weight = Qx_Ref<Qx_Property>::adopt(p.create_property("Weight"));
    define_property(*weight, "Integer", "", "");
    auto bare = Qx_Ref<Qx_Property>::adopt(p.create_property("Bare"));
    define_property(*bare, "", "", "");
    auto quoted_type = Qx_Ref<Qx_Property>::adopt(p.create_property("Odd type"));
    define_property(*quoted_type, "Text 'q' \xDF", "x", "");

    auto fact = Qx_Ref<Qx3_Fact>::adopt(p.create_fact("Parts' fact"));
    (void)fact->add_note(note.get());
    auto limit = Qx_Ref<Qx_Constraint>::adopt(p.create_constraint("Limit; --"));

    auto pallet = Qx_Ref<Qx3_Object>::adopt(p.create_object("Pallet 'P'"));
    pallet->set_kind(9);
    pallet->set_role(1);
    pallet->set_texts("Pallet 'P'", "Label \xE4", "Creator; --");

    auto assemble = Qx_Ref<Qx3_UOB>::adopt(p.create_uob("Assemble; --"));
    assemble->set_uob_number(2);
    assemble->set_idef0_ref("A1'");
    (void)assemble->add_note(note.get());
    (void)assemble->add_source(source.get());
    {
        auto elab = Qx_Ref<Qx3_Elab>::adopt(assemble->elaboration());
        (void)elab->add_object(*pallet);
    }
    auto check = Qx_Ref<Qx3_UOB>::adopt(p.create_uob("Check"));
    check->set_uob_number(1);

    auto open = Qx_Ref<Qx3_State>::adopt(p.create_state("Open"));
    open->set_state_number(3);
    (void)open->add_entry_constraint(*limit);
    (void)open->add_exit_constraint(*limit);
    return project;
}

void Stopping_Status::set_counts(int line_count, int error_count) {
    Qx_Job_Status::set_counts(line_count, error_count);
    if (!stop_during.empty() && operation == stop_during && ++count_calls_ == stop_at_count) {
        abort = 1;
    }
}

void Stopping_Status::set_operation(const char* text) {
    Qx_Job_Status::set_operation(text);
    if (text != nullptr) {
        operations.emplace_back(text);
    }
}

std::optional<TXOdbcStm> export_project(Qx3_Project& project, const std::string& dsn,
                                        std::int32_t version, Qx_Job_Status& status,
                                        Recording_Toolkit& toolkit) {
    ODBC_Class connection(dsn.c_str(), toolkit);
    if (connection.connected() == 0) {
        return TXOdbcStm("not connected");
    }
    odbcstream stream(connection);
    Qx3_Dump_ODBC writer(project, stream, status, version);
    writer.write();
    return writer.failure();
}

std::vector<std::string> sorted_rows(const std::string& dsn, const std::string& table) {
    Recording_Toolkit toolkit;
    ODBC_Class connection(dsn.c_str(), toolkit);
    std::vector<std::string> rows;
    if (connection.connected() == 0) {
        return rows;
    }
    const std::string name = table == "Constraint" ? "\"Constraint\"" : table;
    ODBC_Result result;
    if (connection.fetch_text(result, "SELECT * FROM " + name) == 0) {
        rows.emplace_back("<no such table>");
        return rows;
    }
    for (std::size_t r = 0; r < result.row_count(); ++r) {
        std::string row;
        for (std::size_t c = 0; c < result.column_count(); ++c) {
            row += (c == 0 ? "" : "|") + std::string(*result.value_at(r, c));
        }
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

const std::vector<std::string>& pool_step_tables() {
    static const std::vector<std::string> tables = {"Project",
                                                    "Kalvex_Element",
                                                    "Process",
                                                    "Object_State",
                                                    "OS_Constraint",
                                                    "Object_Pool_Item",
                                                    "Note_",
                                                    "Source",
                                                    "Unknown",
                                                    "Property",
                                                    "Data_Type",
                                                    "Data_Type_used_in_Proj",
                                                    "Pool_Level_Process_Object",
                                                    "Element_Note",
                                                    "Element_Source"};
    return tables;
}
