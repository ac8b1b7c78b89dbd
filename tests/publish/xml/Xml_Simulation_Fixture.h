#pragma once

#include "costing/Qx3_Process_Data.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Ref.h"
#include "publish/xml/Xml_Analysis_Writer.h"
#include "publish/xml/Xml_Component_Look.h"
#include "publish/xml/Xml_Document.h"
#include "publish/xml/Xml_Flow_Writer.h"
#include "publish/xml/Xml_Ostn_Writer.h"
#include "publish/xml/Xml_Pool_Writer.h"
#include "publish/xml/Xml_Sim_Writer.h"
#include "publish/xml/Xml_Use_Writer.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/publish/xml/Xml_Document_Fixture.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

// Object simulation kinds and junction types as the model numbers them.
namespace sim_kind {
constexpr int none = 0;
constexpr int entity = 6;
constexpr int location = 7;
constexpr int resource = 8;
constexpr int queue = 9;
constexpr int transport = 10;
constexpr int logical = 11;
} // namespace sim_kind

// The document's sections over one document, made in the order the generator makes them, for
// tests that call a section directly; the document is closed when they go.
struct Xml_Writers {
    Xml_Document doc;
    Xml_Component_Look look{doc};
    Xml_Use_Writer uses{doc, look};
    Xml_Analysis_Writer analysis{doc, look};
    Xml_Sim_Writer sim{doc, analysis};
    Xml_Pool_Writer pools{doc, look, uses, sim};
    Xml_Flow_Writer flows{doc, look, uses, analysis, sim};
    Xml_Ostn_Writer ostns{doc, uses, flows};

    Xml_Writers(Qx3_Project& project, const UI3_XML_Options& options, std::string path,
                Qx_Job_Status& status)
        : doc(project, options, std::move(path), status) {}
    Xml_Writers(const Xml_Writers&) = delete;
    Xml_Writers& operator=(const Xml_Writers&) = delete;
    ~Xml_Writers() { doc.close_document(); }
};

// A project of the test's own making; fragment() runs one section over it and answers what it
// wrote, with the CRs taken out unless keep_line_ends.
struct Sim_Run {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::vector<Qx_Ref<Qx_Component>> held;
    Scratch_Dir scratch;
    UI3_XML_Options options;
    Qx_Job_Status status;
    int runs = 0;

    Sim_Run() { options.target_path = scratch.path(); }
    ~Sim_Run() { held.clear(); }
    template <class T> T* keep(T* component) {
        held.push_back(Qx_Ref<Qx_Component>::adopt(component));
        return component;
    }
    template <class T> T* keep(Qx_Ref<T>&& component) {
        T* kept_component = component.get();
        held.emplace_back(std::move(component));
        return kept_component;
    }
    std::string fragment(const std::function<void(Xml_Writers&)>& write,
                         bool keep_line_ends = false) {
        const std::string path = scratch.file("fragment" + std::to_string(++runs) + ".xml");
        {
            Xml_Writers writers(*project, options, path, status);
            write(writers);
        }
        if (keep_line_ends) {
            return read_file_bytes(path);
        }
        std::string text;
        for (const char c : read_file_bytes(path)) {
            if (c != '\r') {
                text += c;
            }
        }
        return text;
    }

    Qx3_Object* object(const char* name, int kind) {
        Qx3_Object* made = keep(project->create_object(name));
        made->set_kind(kind);
        return made;
    }
    Qx3_Process_Flow* flow(const char* name) {
        Qx3_Process_Flow* made = keep(project->create_process_flow(name));
        made->set_parent_uob_use(nullptr);
        return made;
    }
    Qx3_Uob_Use* use(Qx3_Process_Flow& in, const char* process) {
        Qx3_UOB* uob = keep(project->create_uob(process));
        return keep(project->create_uob_use(*uob, in, false));
    }
    void link(Qx3_Process_Flow& in, Qx3_Linkable& from, Qx3_Linkable& to) {
        keep(project->create_pf_link(in, from, to));
    }
    // The object's occurrence in the use's elaboration.
    Qx3_Object_Use* place(Qx3_Uob_Use& at, Qx3_Object& object) {
        const Qx_Ref<Qx3_Elab> elaboration = at.elaboration();
        return keep(project->load_object_use(elaboration->add_object(object)));
    }

    // A junction of the type in a flow of its own with branches uses on its branch side: a
    // fan-out junction follows a use "Before", a fan-in one precedes a use "After".
    struct Junction_Case {
        Qx3_Junction* junction = nullptr;
        std::vector<Qx3_Uob_Use*> branches;
        Qx3_Uob_Use* other = nullptr;
    };
    Junction_Case junction(Qx3_Junction_Type type, Qx3_Junction_Fan fan, int branches) {
        Junction_Case made;
        Qx3_Process_Flow* in = flow("Junction flow");
        made.junction = keep(project->create_junction(*in, fan, type));
        made.other = use(*in, fan == Qx3_Junction::fan_out ? "Before" : "After");
        if (fan == Qx3_Junction::fan_out) {
            link(*in, *made.other, *made.junction);
        }
        for (int i = 0; i < branches; ++i) {
            Qx3_Uob_Use* branch = use(*in, ("Branch " + std::to_string(i + 1)).c_str());
            if (fan == Qx3_Junction::fan_out) {
                link(*in, *made.junction, *branch);
            } else {
                link(*in, *branch, *made.junction);
            }
            made.branches.push_back(branch);
        }
        if (fan == Qx3_Junction::fan_in) {
            link(*in, *made.junction, *made.other);
        }
        return made;
    }

    // The cost record of component with what change sets, saved into its "@ABC Data".
    void give_cost(Qx_Component& component, const std::function<void(Qx3_Process_Data&)>& change) {
        const std::unique_ptr<Qx3_Process_Data> data = read_process_abc_data_of(&component);
        change(*data);
        data->save(*project);
    }
};

// The "@Simulation Information" and "@ABC Data" texts of every component of the project by
// id; a component without the property has none in the map.
inline std::map<std::string, std::string> hidden_sim_and_cost_texts(Qx3_Project& project) {
    std::map<std::string, std::string> texts;
    for (std::uint32_t id = 1; id <= project.last_used_id(); ++id) {
        const Qx_Ref<Qx_Component> component = project.load_component(id);
        if (!component) {
            continue;
        }
        auto* mixin =
            static_cast<Qx_Property_Mixin*>(component->as_class(Qx_Property_Mixin::type_name));
        if (mixin == nullptr) {
            continue;
        }
        for (const char* name : {"@Simulation Information", "@ABC Data"}) {
            const Qx_Ref<Qx_Glossary> glossary = mixin->find_value_glossary(name);
            if (glossary) {
                texts[std::to_string(id) + " " + name] = glossary->text();
            }
        }
    }
    return texts;
}
