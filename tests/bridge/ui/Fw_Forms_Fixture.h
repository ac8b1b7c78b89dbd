#pragma once

#include "bridge/Fw_Launch.h"
#include "bridge/Fw_Paths.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/ui/Fw_Ui_User.h"
#include "bridge/ui/frmIDEF3ToProject.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/process/Win_Process.h"
#include "platform/settings/Win_Profile.h"
#include "platform/settings/Win_Registry.h"
#include "platform/ui/TDialog.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/support/Scratch_Dir.h"

#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

// Ferrowind's forms driven by script: a scratch folder, the built program folder (template
// and help) as the program's own, the window library's user, a recording program starter,
// and the conversion state cleared before and after.
class Fw_Forms_Test : public Scripted_Dialog_Test {
protected:
    struct Started {
        std::string program;
        std::vector<std::string> args;
    };

    void SetUp() override {
        // The registry and settings files live in the test program's settings folder (the
        // data source registrations beside them stay).
        for (const char* file : {"registry.ini", "vorn.ini"}) {
            std::filesystem::remove(settings_folder() + "/" + file);
        }
        reset_state();
        fw::set_program_folder(KX_FERROWIND_APPS);
        set_program_starter(
            [this](const std::string& program, const std::vector<std::string>& args) {
                started.push_back({program, args});
                return starter_answer;
            });
    }

    void TearDown() override {
        set_program_starter(nullptr);
        reset_state();
        Scripted_Dialog_Test::TearDown();
    }

    static void reset_state() {
        fw::Interim_State& interim = fw::interim_state();
        if (interim.interim_connection != nullptr && interim.interim_connection->is_open()) {
            (void)interim.interim_connection->Close();
        }
        interim = fw::Interim_State{};
        fw::Conversion_State& conversion = fw::conversion_state();
        for (ado::Connection_Ref* c : {&conversion.connection, &conversion.interim_connection}) {
            if (*c != nullptr && (*c)->is_open()) {
                (void)(*c)->Close();
            }
            c->reset();
        }
        (void)conversion.output_file.close();
        conversion.project_id = 0;
        conversion.merge_flag = false;
        conversion.kalvex_command.clear();
        fw::generation_state() = fw::Generation_State{};
    }

    // Keeps a picture of the form as the test left it.
    static void screenshot(const TDialog& form, const std::string& name) {
        std::filesystem::create_directories("screenshots");
        if (form.widget() != nullptr) {
            (void)form.widget()->grab().save(
                QString::fromStdString("screenshots/" + name + ".png"));
        }
    }

    static std::string template_path() {
        return std::string(KX_FERROWIND_APPS) + "/FerrowindTemplate.mdb";
    }

    // A copy of the template with these statements run on it.
    std::string database(const std::string& name, const std::vector<std::string>& statements) {
        const std::string path = scratch.file(name);
        std::filesystem::copy_file(template_path(), path,
                                   std::filesystem::copy_options::overwrite_existing);
        run_sql(path, statements);
        return path;
    }

    static void run_sql(const std::string& path, const std::vector<std::string>& statements) {
        auto connection = ado::make_connection();
        ASSERT_EQ(connection->Open(fw::access_connection_text(path)), ado::ok) << path;
        for (const std::string& sql : statements) {
            EXPECT_EQ(connection->Execute(sql), ado::ok) << sql;
        }
        (void)connection->Close();
    }

    // The rows of one column of a query, as text.
    static std::vector<std::string> column(const std::string& path, const std::string& sql) {
        std::vector<std::string> values;
        auto connection = ado::make_connection();
        if (connection->Open(fw::access_connection_text(path)) != ado::ok) {
            ADD_FAILURE() << "cannot open " << path;
            return values;
        }
        ado::Recordset rows;
        if (rows.Open(sql, connection, ado::adOpenStatic) != ado::ok) {
            ADD_FAILURE() << sql;
            return values;
        }
        for (; !rows.Eof(); (void)rows.MoveNext()) {
            ado::Variant value;
            (void)rows.get(0, value);
            std::string text;
            (void)value.to_text(text);
            values.push_back(text);
        }
        (void)rows.Close();
        (void)connection->Close();
        return values;
    }

    static void register_command(std::string_view key, const std::string& value) {
        ASSERT_TRUE(reg_write_value(Reg_Root::classes_root, key, "", value));
    }

    // The forms refuse targets with blanks in their folders, which a temporary folder may have.
    Scratch_Dir scratch = Scratch_Dir::near_root();
    fw::Fw_Ui_User user;
    std::vector<Started> started;
    int starter_answer = 0;
};
