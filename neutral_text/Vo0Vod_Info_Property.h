#pragma once

#include "model/Qx_Property_Info_Base.h"
#include "model/W_TList.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string_view>

class Qx_Property_Use;

// The "@Vo0Vod_Info" record of a process flow: the sibling tool's arrow branchings, which this
// program has no element for, kept as lines ("Fan-In", "Fan-Out", "Single: <concept>",
// "Many: <concept>") so that they stay with the diagram. Every non-empty line of the text is
// a line of the record; each is written back followed by LF.
class Vo0Vod_Info_Property : public Qx_Property_Info_Base {
public:
    static constexpr std::string_view property_name = "@Vo0Vod_Info";

    explicit Vo0Vod_Info_Property(std::uint32_t owner_id = 0) : Qx_Property_Info_Base(owner_id) {}
    Vo0Vod_Info_Property(const Vo0Vod_Info_Property&) = delete;
    Vo0Vod_Info_Property& operator=(const Vo0Vod_Info_Property&) = delete;
    ~Vo0Vod_Info_Property() override;

    // As Junction_Info_Property::load_from_use.
    static std::unique_ptr<Vo0Vod_Info_Property> load_from_use(Qx_Property_Use& use);

    // Appends a copy of text as the last line; a null or empty text is ignored.
    void add_line(const char* text);

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    // The list owns copies of the texts.
    const W_TList<char>& lines() const { return lines_; }

private:
    W_TList<char> lines_{true, true};
};
