#pragma once

#include "model/Qx_Property_Info_Base.h"
#include "model/W_TList.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class Qx_Property_Use;

// The "@Tellum_Info" record the sibling tool keeps on concepts, activity occurrences and
// diagrams: two type values (object kind and role words), the description type and the
// role type, and other lines ("Fact", "Constraint", "Process-Occurrence: <process>", "Parent:
// <number> <process>"), in order.
//
// Text: lines end at LF and are taken untrimmed, so a CR before the LF stays in a value or
// line. The two type key lines (case-insensitive prefixes) set their value, a later line
// replacing an earlier one; every other non-empty line is kept. Written: the description
// type's line, then the role type's, each "<key>: <value>" (one blank after the colon), then
// the kept lines, each line ending in LF.
class Tellum_Info_Property : public Qx_Property_Info_Base {
public:
    static constexpr std::string_view property_name = "@Tellum_Info";

    explicit Tellum_Info_Property(std::uint32_t owner_id = 0) : Qx_Property_Info_Base(owner_id) {}
    Tellum_Info_Property(const Tellum_Info_Property&) = delete;
    Tellum_Info_Property& operator=(const Tellum_Info_Property&) = delete;
    ~Tellum_Info_Property() override;

    // As Junction_Info_Property::load_from_use.
    static std::unique_ptr<Tellum_Info_Property> load_from_use(Qx_Property_Use& use);

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    const std::string& description_type() const { return description_type_; }
    const std::string& role_type() const { return role_type_; }
    // The other lines; the list owns copies of the texts.
    const W_TList<char>& lines() const { return lines_; }

private:
    std::string description_type_;
    std::string role_type_;
    W_TList<char> lines_{true, true};
};
