#pragma once

#include "idef3/Qx3_Project.h"
#include "model/Qx_Import_Msg.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Text_Diagram_Reader.h"
#include "neutral_text/Qx3_Text_Element_Numbers.h"
#include "neutral_text/Qx3_Text_Link_Reader.h"
#include "neutral_text/Qx3_Text_Pool_Reader.h"
#include "neutral_text/Qx3_Text_Referent_Reader.h"
#include "neutral_text/Qx3_Text_Section.h"
#include "neutral_text/Qx3_Text_Sim_Reader.h"
#include "neutral_text/Qx_Import_Text.h"
#include "neutral_text/Qx_Text_Source.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A reader with no sections of its own: a section under test reads its line source's lines,
// numbers, messages and generic blocks as it would read the IDEF3 reader's.
class Sectionless_Reader final : public Qx_Import_Text {
public:
    using Qx_Import_Text::Qx_Import_Text;
    using Qx_Import_Text::source;

    int read() override { return 0; }

private:
    void read_section() override {}
};

// What a section reader is made with, over the lines of a text (version 2.20 unless a test
// sets another): a project of its own, the session, the import context and the job status.
// The text stands before its first line; next() takes the first.
struct Text_Section_Fixture {
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    Qx3_Import_Info session;
    Recording_Status status;
    std::istringstream in;
    Sectionless_Reader reader;
    Qx_Text_Source& text = reader.source();
    Qx3_Import_Context cx;
    Qx3_Text_Version version{2, 20};
    Qx3_Text_Section section{text, cx, status, version};

    explicit Text_Section_Fixture(const std::string& lines = "")
        : in(lines), reader(*project, in, status, session), cx(*project, session) {}

    bool next() { return text.next_line(); }
    // (code, line) of every message, in the order added.
    std::vector<std::pair<int, int>> messages() const {
        std::vector<std::pair<int, int>> out;
        for (auto* node = session.messages.head(); node != nullptr; node = node->next) {
            out.emplace_back(node->item->code(), node->item->line_number);
        }
        return out;
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const auto& [code, line] : messages()) {
            out.push_back(code);
        }
        return out;
    }
};

// The sections of the IDEF3 text reader over one fixture, each given what it reads through
// and the sections it calls, made in the reader's order.
struct Text_Sections {
    Text_Section_Fixture run;
    Qx3_Text_Sim_Reader sim{run.section};
    Qx3_Text_Pool_Reader pools{run.section, sim};
    Qx3_Text_Element_Numbers numbers{run.section};
    Qx3_Text_Link_Reader links{run.section, pools, numbers};
    Qx3_Text_Referent_Reader referents{run.section, pools, numbers};
    Qx3_Text_Diagram_Reader diagrams{run.section, sim, pools, numbers, links, referents};

    explicit Text_Sections(const std::string& text = "") : run(text) {}
};
