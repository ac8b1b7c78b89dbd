#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Text_Section.h"
#include "neutral_text/Qx_Import_Text.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

class Qx_Job_Status;
class Qx_Named_Component;
class Qx_Pool;
class Qx_Pool_Item;
class Qx3_Import_Info;
class Qx3_Project;
class Qx3_Text_Diagram_Reader;
class Qx3_Text_Element_Numbers;
class Qx3_Text_Link_Reader;
class Qx3_Text_Pool_Reader;
class Qx3_Text_Referent_Reader;
class Qx3_Text_Sim_Reader;

// Reads an IDEF3 neutral text or dump text into the open IDEF3 project: the pools, the
// scenarios, OSTNs and decompositions, the project summary and properties. Items are tied to
// the project by name under the session's merge mode (rename, combine, ignore, or make and
// list the conflict) and to the text's numbers through the pair lists; after the last section
// the numbers inside simulation information are turned into the ids the read gave.
//
// Every operation that reads a block starts at the block's key line and leaves the reader at
// the block's end line or at the line that stopped it. Components answered by the matchers
// come as handles.
//
// The reader is the front of its section readers (simulation references, pools, element
// numbers, links, referents, diagrams). Each is made with what it reads through (the reader's
// line source, the import context, the job status and the text's version) and the sections it
// calls, each made before it; none of them reaches the reader itself.
class Qx3_Import_Qx3 : public Qx_Import_Text {
public:
    Qx3_Import_Qx3(Qx3_Project& project, std::istream& in, Qx_Job_Status& status,
                   Qx3_Import_Info& session);
    ~Qx3_Import_Qx3() override;

    int read() override;

    std::int32_t major_version() const { return version_.major; }
    std::int32_t minor_version() const { return version_.minor; }

    Qx3_Import_Context& context() { return context_; }
    Qx3_Text_Pool_Reader& pools() { return *pools_; }
    Qx3_Text_Sim_Reader& simulation() { return *simulation_; }

protected:
    void read_section() override;
    void apply_description(Qx_Named_Component& component, const std::string& text) override;
    Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                Qx_Import_Name_List& names) override;
    Qx_Ref<Qx_Pool_Item> find_or_make_listed_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                  Qx_Import_Name_List& names) override;
    // On the header line: false only for version 1.0.
    bool check_version() override;
    void read_item_key(Qx_Named_Component& component) override;
    void after_name_lists() override;

    Qx3_Project& qx3_project() { return context_.project; }

private:
    Qx3_Import_Context context_;
    Qx3_Text_Version version_;
    // What every section reads through; the line source is this reader's own.
    Qx3_Text_Section section_;
    // In the order they are made: each after the sections it is given.
    std::unique_ptr<Qx3_Text_Sim_Reader> simulation_;
    std::unique_ptr<Qx3_Text_Pool_Reader> pools_;
    std::unique_ptr<Qx3_Text_Element_Numbers> numbers_;
    std::unique_ptr<Qx3_Text_Link_Reader> links_;
    std::unique_ptr<Qx3_Text_Referent_Reader> referents_;
    std::unique_ptr<Qx3_Text_Diagram_Reader> diagrams_;
};
