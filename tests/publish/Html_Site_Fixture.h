#pragma once

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "model/Qx_Virtual_Property.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Qx3_HTML_Generator.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A job status that keeps every count the run reports and can raise the abort flag when a
// given count is reported.
struct Recording_Status : Qx_Job_Status {
    std::vector<int> counts;
    int abort_at = -1;

    void set_counts(int line_count, int error_count) override {
        Qx_Job_Status::set_counts(line_count, error_count);
        counts.push_back(line_count);
        if (line_count == abort_at) {
            abort = 1;
        }
    }
};

inline std::time_t fixed_site_clock() {
    return 0;
}

// A project with an item in every pool: a process with an elaboration (an object, a fact, a
// constraint), an object, a state, a note and a source (the source carries the note), a
// property with a definition, a fact with a description, the note, the source, a visible use
// of the property and a hidden use, a constraint, an unknown item; and the project's own
// attachments: a URL, a file whose name holds blanks and a missing file. Every component stays
// held until the fixture goes.
struct Html_Site_Project {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::vector<Qx_Ref<Qx_Component>> held;
    Scratch_Dir scratch;
    std::string site = scratch.file("site");
    std::string attached_file = scratch.file("my file.doc");

    Qx3_UOB* uob = nullptr;
    Qx3_Object* object = nullptr;
    Qx3_State* state = nullptr;
    Qx3_Note* note = nullptr;
    Qx_Source* source = nullptr;
    Qx_Property* property = nullptr;
    Qx3_Fact* fact = nullptr;
    Qx_Property_Use* visible_use = nullptr;
    Qx_Property_Use* hidden_use = nullptr;
    Qx_Constraint* constraint = nullptr;
    Qx_Unknown* unknown = nullptr;
    Qx3_Elab* elaboration = nullptr;

    template <class T> T* keep(T* component) {
        held.push_back(Qx_Ref<Qx_Component>::adopt(component));
        return component;
    }
    template <class T> T* keep(Qx_Ref<T>&& component) {
        T* kept_component = component.get();
        held.emplace_back(std::move(component));
        return kept_component;
    }

    static void describe(Qx_Info_Component& item, const char* text) {
        const Qx_Ref<Qx_Glossary> glossary = item.description();
        glossary->replace_text(text);
    }

    Html_Site_Project() {
        project->set_name("Orders & Returns");
        project->set_creator("Ada");
        uob = keep(project->create_uob("Take Order"));
        object = keep(project->create_object("Invoice"));
        state = keep(project->create_state("Paid"));
        note = keep(project->create_note("Call <back>"));
        source = keep(project->create_source("Handbook"));
        property = keep(project->create_property("Priority"));
        fact = keep(project->create_fact("Stock is low"));
        constraint = keep(project->create_constraint("Within 3 days"));
        unknown = keep(project->create_unknown("Mystery"));
        for (Qx_Pool_Item* item : std::initializer_list<Qx_Pool_Item*>{note, source, property, fact,
                                                                       constraint, unknown}) {
            item->set_creator("Bo");
        }
        describe(*fact, "Fewer than \"ten\" left");
        describe(*note, "Ring the customer");
        static_cast<void>(source->add_note(note));
        static_cast<void>(fact->add_note(note));
        static_cast<void>(fact->add_source(source));

        Qx_Virtual_Property definition;
        definition.set_name("Priority");
        definition.set_type("Text");
        definition.set_value("High");
        definition.set_description("How urgent");
        definition.write_into_glossary(property->description(), true);
        visible_use = keep(project->create_property_use_for(*fact, "Priority", property));
        Qx_Virtual_Property value;
        value.set_value("Low");
        value.write_into_glossary(visible_use->value_glossary(), false);
        hidden_use = keep(fact->find_or_add_use("@Hidden Info"));

        elaboration = keep(uob->elaboration());
        static_cast<void>(elaboration->add_object(*object));
        static_cast<void>(elaboration->add_fact(*fact));
        static_cast<void>(elaboration->attach(constraint));

        static_cast<void>(write_file_bytes(attached_file, "attached bytes"));
        W_TList<std::string> lines;
        lines.append(new std::string("http://example.com/a b"));
        lines.append(new std::string(attached_file));
        lines.append(new std::string(scratch.file("missing.doc")));
        project->set_attachment_lines(lines);
    }
    ~Html_Site_Project() { held.clear(); }

    UI3_HTML_Options options(int frames, int pool_list_style) const {
        UI3_HTML_Options o;
        o.target_folder = site;
        o.frames = frames;
        o.pool_list_style = pool_list_style;
        o.help_project_on = false;
        return o;
    }
};

// The site of one run over a project and the sections that write model pages, made in the
// order the generator makes them, for tests that call a section directly.
struct Html_Sections {
    Html_Site site;
    Html_Site_Copier copier{site};
    Html_Page_Sections sections{site, copier};
    Html_Pool_Pages pool_pages{site, sections};
    Html_Element_Pages element_pages{site, sections, pool_pages};

    Html_Sections(Qx3_Project& project, const UI3_HTML_Options& options, Qx_Job_Status& status)
        : site(project, options, status, 0) {
        site.clock = &fixed_site_clock;
    }
};

// A page reviewed once, from the fixtures' "publish" folder.
inline std::string golden(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return read_file_bytes(std::string(root == nullptr ? "tests/fixtures" : root) + "/publish/" +
                           name);
}

// The sections over the pool fixture, its output folder made.
struct Sections_Run {
    Html_Site_Project fixture;
    Recording_Status status;
    UI3_HTML_Options options = fixture.options(2, 2);
    Html_Sections html{*fixture.project, options, status};

    Sections_Run() { std::filesystem::create_directories(fixture.site); }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(fixture.site + "/" + name);
    }
    std::string read(const std::string& name) const {
        return read_file_bytes(fixture.site + "/" + name);
    }
};
