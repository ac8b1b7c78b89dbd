#pragma once

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx_Dump_Text.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

inline Qx_Time_Stamp dump_fixed_now() {
    return {3, 5, 9, 7, 3, 2001};
}

inline std::unique_ptr<Qx3_Project> make_dump_project() {
    Qx_Time_Stamp::set_now_source(&dump_fixed_now);
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    return succeeded(status) ? std::move(project) : nullptr;
}

// A job status that records what the writer showed and presses Stop the n-th time the counts
// are shown while a given operation runs.
class Recording_Status : public Qx_Job_Status {
public:
    std::string stop_during;
    int stop_at_count = 0;
    int count_calls = 0;

    void set_counts(int line_count, int error_count) override {
        Qx_Job_Status::set_counts(line_count, error_count);
        if (!stop_during.empty() && operation == stop_during && ++count_calls == stop_at_count) {
            abort = 1;
        }
    }
};

// Runs the writer made by make over a file-form stream and answers the bytes.
template <class Make> std::string run_to_file_text(Make make) {
    std::stringbuf bytes;
    Text_Mode_Buf crlf(bytes);
    std::ostream out(&crlf);
    auto writer = make(out);
    (void)writer->run();
    out.flush();
    return bytes.str();
}

// The same in clipboard form (line feeds alone).
template <class Make> std::string run_to_clipboard_text(Make make) {
    std::ostringstream out;
    auto writer = make(out);
    (void)writer->run();
    return out.str();
}

inline std::string fixture_path(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    return std::string(folder != nullptr ? folder : "tests/fixtures") + "/neutral_text/" + name;
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Compares text with the reviewed file name; on a difference the text is left under the test
// temporary folder for review (the reviewed file itself is never touched).
inline ::testing::AssertionResult matches_golden(const std::string& text, const std::string& name) {
    const std::string golden = read_bytes(fixture_path(name));
    if (!golden.empty() && golden == text) {
        return ::testing::AssertionSuccess();
    }
    const std::string actual = ::testing::TempDir() + "actual_" + name;
    std::ofstream(actual, std::ios::binary) << text;
    return ::testing::AssertionFailure()
           << name << " differs (or is missing); this run's text: " << actual;
}

// A small two-diagram model:
//   scenario "Main": occurrences of "Assemble parts" (process 1) and "Check parts" (process 2),
//   a fan-out XOR junction between them, a referent to the object "Pallet" attached to the
//   second occurrence and a Goto referent to the decomposition;
//   decomposition "Assemble detail" of the first occurrence, holding one "Check parts".
// The first occurrence's elaboration holds "Pallet" with a hidden simulation record; the note
// "Budget note" and the property "Cost" hang on "Assemble parts".
struct Two_Diagram_Model {
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    Qx_Ref<Qx3_UOB> assemble;
    Qx_Ref<Qx3_UOB> check;
    Qx_Ref<Qx3_Object> pallet;
    Qx_Ref<Qx3_Object> tray;
    Qx_Ref<Qx3_Process_Flow> main;
    Qx_Ref<Qx3_Process_Flow> detail;
    Qx_Ref<Qx3_Uob_Use> first;
    Qx_Ref<Qx3_Uob_Use> second;

    Two_Diagram_Model() {
        Qx3_Project& p = *project;
        p.set_name("Assembly");
        p.set_creator("JS");
        p.set_used_at("Plant 2");
        assemble = p.create_uob("Assemble parts");
        check = p.create_uob("Check parts");
        assemble->set_uob_number(2);
        check->set_uob_number(1);
        pallet = p.create_object("Pallet");
        tray = p.create_object("Tray");
        Qx_Ref<Qx3_Fact> fact = p.create_fact("Parts on hand");
        Qx_Ref<Qx_Note> note = p.create_note("Budget note");
        note->description()->replace_text("Check the totals");
        assemble->add_note(note.get());
        Qx_Ref<Qx_Property> cost = p.create_property("Cost");
        Qx_Ref<Qx_Property_Use> cost_use = p.create_property_use_for(*assemble, "Cost", cost.get());
        cost_use->value_glossary()->replace_text("12.50");

        main = p.create_process_flow("Main");
        main->set_parent_uob_use(nullptr);
        first = p.create_uob_use(*assemble, *main, false);
        second = p.create_uob_use(*check, *main, false);
        Qx_Ref<Qx3_Junction> fan =
            p.create_junction(*main, Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
        Qx_Ref<Qx3_PF_Link> in_link = p.create_pf_link(*main, *first, *fan);
        Qx_Ref<Qx3_PF_Link> out_link = p.create_pf_link(*main, *fan, *second);
        Qx_Ref<Qx3_Referent> to_pallet = p.create_referent(*main, pallet.get(), 0);
        (void)to_pallet->attach_to(*second);

        {
            Qx_Ref<Qx3_Elab> elab = first->elaboration();
            elab->add_object(*pallet);
            elab->add_fact(*fact);
            auto uses = elab->object_uses();
            Qx_Ref<Qx_Glossary> sim =
                uses->item_at(0)->value_glossary_for("@Simulation Information");
            sim->replace_text("Entity\r\nArrivals  5");
        }
        {
            // Tray is reached only through Pallet's own elaboration.
            Qx_Ref<Qx3_Elab> elab = pallet->elaboration();
            elab->add_object(*tray);
        }

        detail = p.create_process_flow("Assemble detail");
        detail->set_parent_uob_use(first.get());
        Qx_Ref<Qx3_Uob_Use> inner = p.create_uob_use(*check, *detail, false);
        Qx_Ref<Qx3_Referent> to_detail = p.create_referent(*main, detail.get(), 1);
    }
};
