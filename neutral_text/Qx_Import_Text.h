#pragma once

#include "model/Qx_Input.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx_Import_Pair_List.h"
#include "neutral_text/Qx_Text_Source.h"

#include <initializer_list>
#include <string>
#include <string_view>

class Qx_Named_Component;
class Qx_Pool;
class Qx_Pool_Item;

// The base of the tagged-text readers: the whole read (the header, the name lists, then one
// section after another until the input ends or stops) over a line source of its own, which
// the reader's sections are given. Its choices in the line source's generic blocks are the
// reader's virtual operations; each answers as the generic reading does unless a reader
// decides otherwise.
class Qx_Import_Text : public Qx_Input, public Qx_Text_Codes, private Qx_Text_Block_Rules {
public:
    Qx_Import_Text(Qx_Project& project, std::istream& in, Qx_Job_Status& status,
                   Qx_Import_Info& import_info);
    ~Qx_Import_Text() override;

    virtual int spare_query() { return 0; }

protected:
    // The item of a pool block's header line, as the generic reading finds or makes it.
    Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                Qx_Import_Name_List& names) override;

    // --- the whole read of a text reader
    int read_text(std::string_view format_name) { return read_text({format_name}); }
    // The same for a format whose header line may start with any of headers.
    int read_text(std::initializer_list<std::string_view> headers);

    // The lines of the text, with their numbers, messages, cross references and generic blocks.
    Qx_Text_Source& source() { return source_; }

private:
    // The section that starts at the current line; it leaves the source at the section's end
    // line or at the line that stopped it.
    virtual void read_section() = 0;
    // At the header line: false for a version the reader refuses (a message, the read goes on).
    virtual bool check_version() { return true; }
    // Once the generic pools' name lists are filled, before the first section.
    virtual void after_name_lists() {}
    // Applies an incoming description by the import info's merge mode.
    void apply_description(Qx_Named_Component& component, const std::string& text) override;
    Qx_Ref<Qx_Pool_Item> find_or_make_listed_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                  Qx_Import_Name_List& names) override;
    void read_item_key(Qx_Named_Component& /*component*/) override {}
    void read_summary_key() override {}

    void build_name_lists();

    Qx_Text_Source source_;
};
