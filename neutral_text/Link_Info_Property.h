#pragma once

#include "neutral_text/Junction_Info_Property.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class Qx_Property_Use;

// One link of the sibling tool's diagram. The origin and destination lines are kept whole,
// keyword and blanks included; inside their parentheses they name either
// "Process-Occurrence, <process name>" or a junction by "#" and its number. The property text
// is never read or written and stays empty.
struct Link_Info : Property_Info, Glossary_Info, Elab_Data {
    std::string origin_line;
    std::string destination_line;
    std::string type_text;
};

// The "@Link_Info" record of a process flow: the links the sibling tool kept for this program,
// in reading order.
//
// Text (rules of Junction_Info_Property):
//   Link
//   Origin  <end>      Destination  <end>      Type:  <link type word>
//   Internal Glossary / Elaboration sub-blocks
//   End  Link
class Link_Info_Property : public Qx_Property_Info_Base {
public:
    static constexpr std::string_view property_name = "@Link_Info";

    explicit Link_Info_Property(std::uint32_t owner_id = 0) : Qx_Property_Info_Base(owner_id) {}
    Link_Info_Property(const Link_Info_Property&) = delete;
    Link_Info_Property& operator=(const Link_Info_Property&) = delete;
    ~Link_Info_Property() override;

    // As Junction_Info_Property::load_from_use.
    static std::unique_ptr<Link_Info_Property> load_from_use(Qx_Property_Use& use);

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    const W_TList<Link_Info>& records() const { return records_; }

private:
    W_TList<Link_Info> records_{true};
};
