#pragma once

#include "model/Qx_Property_Info_Base.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <new>
#include <string>
#include <string_view>

class Qx_Component;
class Qx_Property_Mixin;

// Base of the cost records kept as text in the value glossary of a component's hidden
// "@ABC Data" property. The text is the persistent form; a record is made, loaded, changed,
// saved (Qx_Property_Info_Base::save, into the glossary it was loaded from) and dropped by the
// caller. The owner id is the id of the component the record describes.
//
// Text: an opening line "  ABC Data", key lines "    <key>  <value>", the end line
// "  End  ABC Data"; every line ends with LF. Numbers are written in general notation with at
// most six significant digits (12.5, 1e+08, 1.23457e+06) and read from the first decimal digit
// of the text on, so a sign or point in front of the first digit is not read (-2.5 reads
// as 2.5). Each record's read_text reads lines up to the record's end line or the end of the
// stream; keys absent from the text keep their values, lines that match no key are skipped.
class Qx3_ABC_Data : public Qx_Property_Info_Base {
public:
    static constexpr std::string_view property_name = "@ABC Data";
    static constexpr const char* block_keyword = "ABC Data";

    explicit Qx3_ABC_Data(std::uint32_t owner_id) : Qx_Property_Info_Base(owner_id) {}
    Qx3_ABC_Data(const Qx3_ABC_Data&) = delete;
    Qx3_ABC_Data& operator=(const Qx3_ABC_Data&) = delete;
    ~Qx3_ABC_Data() override;

    // Reads the component's "@ABC Data" text over the record's current fields, making the
    // hidden property use and its empty glossary when the component has none (which marks the
    // component modified). The record is then saved into that glossary.
    void load_from(Qx_Property_Mixin& component);
    // The same for a reader that may change nothing, such as an editor the user can cancel:
    // a component without cost data keeps it so, and the record keeps its defaults, bound to
    // no glossary until bind_to.
    void load_existing_from(const Qx_Property_Mixin& component);
    // Binds the record to the component's "@ABC Data" glossary without reading it, making the
    // hidden property use and its glossary when missing; save then writes there.
    void bind_to(Qx_Property_Mixin& component);
    // The id of the component that carries the mixin; 0 for a mixin without owner.
    static std::uint32_t component_id(const Qx_Property_Mixin& component);
    // The property mixin of any component; null when it has none.
    static Qx_Property_Mixin* property_mixin_of(Qx_Component* component);

    // read_text over a whole glossary text, and write_text into a new text.
    void read_from_text(std::string_view text);
    std::string text() const;

    // The value of the first decimal digit of text on; 0.0 when text has no digit. A number
    // past the range of a double reads as 0.0 when tiny and as the largest double when huge.
    static double parse_number(const char* text);
    static std::string number_text(double value);
    // One line of the stream without its LF (and without a CR before it); false at the end.
    static bool next_line(std::istream& in, std::string& line);

protected:
    static void write_opening_line(std::ostream& out);
    static void write_end_line(std::ostream& out);
    static void write_key_line(std::ostream& out, const char* key, double value);
    static void write_key_line(std::ostream& out, const char* key, std::string_view value);
};

// A cost record of the component read by load_existing_from, for a reader that changes
// nothing; null when the component has no property mixin or no memory is left.
template <class Record> std::unique_ptr<Record> read_existing_abc_record(Qx_Component* component) {
    const Qx_Property_Mixin* mixin = Qx3_ABC_Data::property_mixin_of(component);
    if (mixin == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Record> record(new (std::nothrow) Record(Qx3_ABC_Data::component_id(*mixin)));
    if (record) {
        record->load_existing_from(*mixin);
    }
    return record;
}
