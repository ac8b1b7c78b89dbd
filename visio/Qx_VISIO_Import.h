#pragma once

#include "neutral_text/Qx_Import_Pair_List.h"
#include "visio/Qx3_Vs_Diagram.h"

#include <cstdint>
#include <string>
#include <string_view>

class Qx_Job_Status;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Project;
class Qx3_Import_Info;
struct Qx3_Vs_Doc;

// The base of the readers of Visio drawing data: the drawing records read from a document,
// the job status whose abort flag is read between steps, the open project and the import info
// that receives the messages. None of them is owned; the drawing data outlives the reader,
// which writes into it (the diagrams it made, the records it appends).
class Qx_VISIO_Input {
public:
    Qx_VISIO_Input(Qx_Project& project, std::string file_name, Qx3_Vs_Doc* drawing,
                   Qx_Job_Status& job_status, Qx3_Import_Info& import_info);
    virtual ~Qx_VISIO_Input();
    Qx_VISIO_Input(const Qx_VISIO_Input&) = delete;
    Qx_VISIO_Input& operator=(const Qx_VISIO_Input&) = delete;

    // Starts the run ("Visio Item Loaded:", "Searching") and answers what read_drawing does.
    int import_drawing();
    virtual int read_drawing() = 0;

    std::int32_t message_count() const { return message_count_; }

protected:
    void show_counts();
    // Adds 1 to the progress count and shows the counts.
    void count();
    // The start of a step: operation text, counter label, progress count 0, counts shown.
    void start_step(const char* operation, const char* counter_label);
    bool aborted() const;

    Qx_Project& project_;
    std::string file_name_;
    Qx3_Vs_Doc* drawing_;
    Qx_Job_Status& job_status_;
    Qx3_Import_Info& import_info_;
    std::int32_t progress_count_ = 0;
    // Nothing advances it: every message of a Visio import carries line 1.
    std::int32_t line_number_ = 1;
    std::int32_t message_count_ = 0;
};

// The cross-reference machinery of a Visio import: pairs (id in the project, element number
// of the drawing data) of what this import read, and the names the generic pools held before
// it. Every component these operations answer comes as a handle.
class Qx_VISIO_Import : public Qx_VISIO_Input {
public:
    Qx_VISIO_Import(Qx_Project& project, std::string file_name, Qx3_Vs_Doc* drawing,
                    Qx_Job_Status& job_status, Qx3_Import_Info& import_info);
    ~Qx_VISIO_Import() override;

    // A message (no text unless given, severity 1 on this road) with the reader's line number
    // and the place set last: a drawing has no lines, so the page and shape name the place.
    void add_message(std::int32_t code, const char* text, std::int32_t severity);
    // The place of the messages added from now on: a page, or a shape of it by its element
    // number and text ('page "Line 1", shape 12 "Load Blank"').
    void set_place(const Qx3_Vs_Diagram& page);
    void set_place(const Qx3_Vs_Diagram& page, std::int32_t number, const Qx3_Vs_Name& text);
    static std::string place_of(const Qx3_Vs_Diagram& page);
    static std::string place_of(const Qx3_Vs_Diagram& page, std::int32_t number,
                                const Qx3_Vs_Name& text);

    // The pool item paired with key, counted; null when none or not a pool item.
    Qx_Ref<Qx_Pool_Item> find_component_by_key(const Qx_Import_Pair_List& pairs, std::int32_t key);
    // The item that bore name before the import, now paired with key; empty when none.
    Qx_Ref<Qx_Pool_Item> link_named_item(const Qx_Import_Name_List& names, std::string_view name,
                                         Qx_Import_Pair_List& pairs, std::int32_t key);
    // Begins with keyword, letter case and leading blanks ignored.
    static bool starts_with_keyword(std::string_view keyword, std::string_view text);

    virtual Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(std::int32_t key, std::string name,
                                                        Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                        const Qx_Import_Name_List& names) = 0;

protected:
    // The generic name lists, then build_name_xrefs.
    void prepare_name_xrefs();
    virtual void build_name_xrefs() {}
    // The pool items of one pool read from every page, by the kind word.
    void build_pool_items(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                          const Qx_Import_Name_List& names, std::string_view kind_word,
                          const char* title);
    static void fill_name_list(Qx_Pool& pool, Qx_Import_Name_List& names);

    Qx_Import_Name_List property_names_;
    Qx_Import_Name_List constraint_names_;
    Qx_Import_Name_List source_names_;
    Qx_Import_Name_List note_names_;
    Qx_Import_Pair_List property_pairs_;
    Qx_Import_Pair_List constraint_pairs_;
    Qx_Import_Pair_List source_pairs_;
    Qx_Import_Pair_List note_pairs_;
    std::string place_;

private:
    // One find_or_make_pool_item of a pool step, its result released and counted.
    void make_items(std::int32_t key, std::string name, Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                    const Qx_Import_Name_List& names);
};
