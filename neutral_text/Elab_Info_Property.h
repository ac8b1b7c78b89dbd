#pragma once

#include "model/Qx_Property_Info_Base.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class Qx_Property_Use;

// The "@Elab_Info" record of an activity or an activity occurrence of the sibling tool: one
// elaboration text. Reading skips to an "Elaboration" line and collects the lines up to
// "End  Elaboration" (or the end of the text), each ended by one CR LF; further "Elaboration"
// sub-blocks add to the same text. The text's own grammar (object occurrences, facts,
// constraints) belongs to the Qx0 reader.
class Elab_Info_Property : public Qx_Property_Info_Base {
public:
    static constexpr std::string_view property_name = "@Elab_Info";

    explicit Elab_Info_Property(std::uint32_t owner_id = 0) : Qx_Property_Info_Base(owner_id) {}
    Elab_Info_Property(const Elab_Info_Property&) = delete;
    Elab_Info_Property& operator=(const Elab_Info_Property&) = delete;
    ~Elab_Info_Property() override;

    // As Junction_Info_Property::load_from_use.
    static std::unique_ptr<Elab_Info_Property> load_from_use(Qx_Property_Use& use);

    void read_text(std::istream& in) override;
    // "Elaboration", the text, "End  Elaboration"; lines end in LF.
    void write_text(std::ostream& out) const override;

    const std::string& elab_text() const { return elab_text_; }

private:
    std::string elab_text_;
};
