#pragma once

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "idef3/Qx3_Uob_Use.h"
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
#include "options/UI3_XML_Options.h"
#include "publish/xml/Qx3_XML_Generator_V2.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

inline std::time_t fixed_xml_clock() {
    return 0;
}

// True when the tool can be run; a missing tool skips a test, except in CI.
inline bool have_tool(const char* name) {
    const std::string probe = std::string("command -v ") + name + " > /dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

inline bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// The shipped DTD beside the document, then xmllint's validation; "" when it passes, else
// what xmllint said.
inline std::string xmllint_validation(const std::string& document) {
    const std::filesystem::path folder = std::filesystem::path(document).parent_path();
    std::filesystem::copy_file(KX_IDEF3_DTD, folder / "idef3.dtd",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string errors = document + ".xmllint.txt";
    const std::string command = "cd " + shell_quoted(folder.string()) +
                                " && xmllint --noout --valid --nonet " + shell_quoted(document) +
                                " 2> " + shell_quoted(errors);
    const int status = std::system(command.c_str());
    const std::string said = read_file_bytes(errors);
    return status == 0 && said.empty() ? std::string() : "xmllint: " + said;
}

// A project with an item in every pool and a process flow with every kind of element:
//   pools: process "Take Order" (IDEF0 ref, description, an object, a fact and a constraint in
//   its elaboration), objects "Invoice" (role 2, a property use) and "Truck" (role 6), state
//   "Paid" (one entry, one state and one exit constraint, a note), fact, constraint,
//   property "Priority" with its definition, note, source, unknown (with the note);
//   flow "Main": uses A (user placement 5, 4) and B (user column 2 only), an XOR fan-out and
//   a synchronous OR fan-in junction, C and D behind them, links of the types 1, 2, 3 and 0,
//   a Call and Continue referent attached to A, an Informational one and one of type 7 placed
//   on their own, two lanes across (2 and 3 high) and one down (4 wide), a two-line purpose,
//   a viewpoint and a context;
//   flow "Detail A" and "Detail A again": decompositions of A, the second with review status 9;
//   attachments: the project, Main and use A carry a URL, a file whose name holds a blank and
//   a missing file.
// Every text the fixture sets ends with mark, so one fixture shows both the plain and the
// hostile texts.
struct Xml_Project {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::vector<Qx_Ref<Qx_Component>> held;
    Scratch_Dir scratch;
    std::string target = scratch.file("out");
    std::string attached_file = scratch.file("my file.doc");
    std::string mark;

    Qx3_Process_Flow* main = nullptr;
    Qx3_Uob_Use* use_a = nullptr;
    Qx3_UOB* uob = nullptr;
    Qx3_Fact* fact = nullptr;

    template <class T> T* keep(T* component) {
        held.push_back(Qx_Ref<Qx_Component>::adopt(component));
        return component;
    }
    template <class T> T* keep(Qx_Ref<T>&& component) {
        T* kept_component = component.get();
        held.emplace_back(std::move(component));
        return kept_component;
    }
    std::string text(const char* base) const { return std::string(base) + mark; }
    void describe(Qx_Info_Component& item, const char* base) {
        const Qx_Ref<Qx_Glossary> glossary = item.description();
        glossary->replace_text(text(base).c_str());
    }
    void set_glossary(Qx_Ref<Qx_Glossary>&& glossary, const std::string& value) {
        glossary->replace_text(value.c_str());
    }
    void attach(Qx_Property_Mixin& owner) {
        W_TList<std::string> lines;
        lines.append(new std::string(scratch.file("missing.doc")));
        lines.append(new std::string(attached_file));
        lines.append(new std::string(text("http://example.com/?a=1&b=2")));
        owner.set_attachment_lines(lines);
    }

    explicit Xml_Project(std::string text_mark = "") : mark(std::move(text_mark)) {
        std::filesystem::create_directories(target);
        write_file_bytes(attached_file, "attached bytes");
        project->set_name(text("Plant & <Co>").c_str());
        set_glossary(project->get_or_create_description(), text("Makes \"parts\" \xA9 1999"));
        project->set_creator(text("Ada").c_str());
        project->set_used_at(text("Line 1").c_str());
        build_pools();
        build_main_flow();
        build_decompositions();
        W_TList<std::string> lines;
        lines.append(new std::string(scratch.file("missing.doc")));
        lines.append(new std::string(attached_file));
        lines.append(new std::string(text("ftp://example.com/plan")));
        project->set_attachment_lines(lines);
    }
    ~Xml_Project() { held.clear(); }

    void build_pools() {
        uob = keep(project->create_uob(text("Take Order").c_str()));
        uob->set_idef0_ref(text("A1").c_str());
        describe(*uob, "Takes the order");
        Qx3_Object* invoice = keep(project->create_object(text("Invoice").c_str()));
        invoice->set_role(2);
        Qx3_Object* truck = keep(project->create_object(text("Truck").c_str()));
        truck->set_role(6);
        Qx3_State* paid = keep(project->create_state(text("Paid").c_str()));
        fact = keep(project->create_fact(text("Stock is low").c_str()));
        Qx_Constraint* constraint = keep(project->create_constraint(text("Within 3 days").c_str()));
        Qx_Constraint* entry = keep(project->create_constraint(text("On receipt").c_str()));
        Qx_Constraint* exit = keep(project->create_constraint(text("Filed").c_str()));
        Qx3_Note* note = keep(project->create_note(text("Call back \x99").c_str()));
        Qx_Source* source = keep(project->create_source(text("Handbook").c_str()));
        Qx_Unknown* unknown = keep(project->create_unknown(text("Mystery").c_str()));
        Qx_Property* property = keep(project->create_property(text("Priority").c_str()));
        fact->set_creator(text("Bo").c_str());
        describe(*fact, "Fewer than ten left");
        describe(*note, "Ring the customer");
        static_cast<void>(unknown->add_note(note));
        static_cast<void>(paid->add_note(note));
        static_cast<void>(property->add_source(source));
        static_cast<void>(paid->add_entry_constraint(*entry));
        static_cast<void>(paid->add_state_constraint(*constraint));
        static_cast<void>(paid->add_exit_constraint(*exit));

        Qx_Virtual_Property definition;
        definition.set_name("Priority");
        definition.set_type("Text");
        definition.set_value(text("High & <low>").c_str());
        definition.set_description(text("How urgent").c_str());
        definition.write_into_glossary(property->description(), true);
        Qx_Property_Use* use =
            keep(project->create_property_use_for(*invoice, "Priority", property));
        Qx_Virtual_Property value;
        value.set_value(text("Low").c_str());
        value.set_description(text("For now").c_str());
        value.write_into_glossary(use->value_glossary(), false);
        keep(invoice->find_or_add_use("@Hidden Info"));

        Qx3_Elab* elaboration = keep(uob->elaboration());
        static_cast<void>(elaboration->add_object(*invoice));
        static_cast<void>(elaboration->add_fact(*fact));
        static_cast<void>(elaboration->attach(constraint));
    }

    Qx3_Uob_Use* place(Qx3_UOB& process) {
        return keep(project->create_uob_use(process, *main, false));
    }
    Qx3_PF_Link* link(Qx3_Linkable& from, Qx3_Linkable& to, Qx3_Link_Type type) {
        Qx3_PF_Link* made = keep(project->create_pf_link(*main, from, to));
        made->set_link_type(type);
        return made;
    }

    void build_main_flow() {
        main = keep(project->create_process_flow(text("Main").c_str()));
        main->set_parent_uob_use(nullptr);
        main->set_revision_number(3);
        main->set_review_status(1);
        set_glossary(main->obtain_purpose(), text("Line one\nLine two"));
        set_glossary(main->obtain_viewpoint(), text("Buyer"));
        set_glossary(main->obtain_context(), text("Shop floor"));
        describe(*main, "The main flow");
        attach(*main);
        use_a = place(*uob);
        use_a->set_user_column(5);
        use_a->set_user_row(4);
        use_a->set_idef0_ref(text("A1.1").c_str());
        attach(*use_a);
        Qx3_Uob_Use* b = place(*uob);
        b->set_user_column(2);
        Qx3_Uob_Use* c = place(*uob);
        Qx3_Uob_Use* d = place(*uob);
        Qx3_Junction* fan_out = keep(project->create_junction(*main, Qx3_Junction::fan_out,
                                                              Qx3_Junction_Type::exclusive_or));
        Qx3_Junction* fan_in =
            keep(project->create_junction(*main, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_or));
        describe(*fan_in, "Both done");
        link(*use_a, *fan_out, Qx3_Link_Type::precedence);
        link(*fan_out, *b, Qx3_Link_Type::relational);
        link(*fan_out, *c, Qx3_Link_Type::object_flow);
        link(*b, *fan_in, Qx3_Link_Type::none);
        link(*c, *fan_in, Qx3_Link_Type::precedence);
        Qx3_PF_Link* last = link(*fan_in, *d, Qx3_Link_Type::precedence);
        set_glossary(last->get_or_create_glossary(), text("Hand over"));

        Qx3_Referent* call = keep(project->create_referent(*main, uob, 3));
        static_cast<void>(call->attach_to(*use_a));
        describe(*call, "Ask the store");
        keep(project->create_referent(*main, main, 0));
        keep(project->create_referent(*main, use_a, 7));

        auto across = main->swim_lanes();
        across->append(new Qx3_Swim_Lane(text("Sales & Co").c_str(), 2, false));
        across->append(new Qx3_Swim_Lane(text("Stores").c_str(), 3, false));
        main->save_swim_lanes(*project, *across);
        auto down = main->vert_swim_lanes();
        down->append(new Qx3_Swim_Lane(text("Day").c_str(), 4, true));
        main->save_vert_swim_lanes(*project, *down);
    }

    void build_decompositions() {
        Qx3_Process_Flow* detail = keep(project->create_process_flow(text("Detail A").c_str()));
        detail->set_parent_uob_use(use_a);
        Qx3_Process_Flow* again =
            keep(project->create_process_flow(text("Detail A again").c_str()));
        again->set_parent_uob_use(use_a);
        again->set_review_status(9);
    }

    UI3_XML_Options options(bool check_special_characters) const {
        UI3_XML_Options o;
        o.target_path = target;
        o.file_name = "model";
        o.check_special_characters = check_special_characters;
        return o;
    }
    std::string document() const { return target + "/model.xml"; }
};

// Runs a generator over the project into path; answers whether it reported a failure.
inline bool generate_xml(Qx3_Project& project, const UI3_XML_Options& options,
                         const std::string& path, Qx_Job_Status& status) {
    Qx3_XML_Generator_V2 generator(project, options, path, status);
    generator.set_clock(&fixed_xml_clock);
    generator.generate();
    return generator.failed();
}
