#pragma once

#include "model/Qx_Property_Info_Base.h"
#include "model/Qx_Ref.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class Qx_Glossary;
class Qx_Property;
class Qx_Property_Use;
template <class T> class Qx_TList;
template <class T> class W_TList;

// The flat view of one property: name, type, value and description. The definition (name,
// type, default value, description) is the text of the pool property's description glossary;
// a use's value and description are the text of the use's value glossary and, when not empty,
// stand over the definition's. Both texts, every line ended by CR LF:
//   Name:  <name>          definition only
//   Type:  <type>          definition only
//   Value / <value text> / End  Value
//   Description / <description text> / End  Description
// A block is read up to 3000 characters (whole lines); whatever of it remains is then read as
// ordinary lines. Holds ids only; the caller deletes it.
class Qx_Virtual_Property : public Qx_Property_Info_Base {
public:
    static constexpr int block_limit = 3000;

    Qx_Virtual_Property() : Qx_Property_Info_Base(0) {}
    ~Qx_Virtual_Property() override;

    void read_text(std::istream& in) override;
    // Writes the definition into the pool property's description glossary (made when missing)
    // and, for a use, the value text into the use's value glossary. A use keeps the stored
    // default value unless its type differs other than in letter case and leading blanks;
    // then its type and value become the definition's. The stored description is filled from
    // the use only while it is empty. Glossaries that do not load are skipped.
    void write_to_project(Qx_Project& project) override;

    // A null text keeps the field; either way blanks are trimmed from both ends.
    void set_name(const char* text);
    void set_type(const char* text);
    void set_value(const char* text);
    void set_description(const char* text);

    const std::string& name() const { return name_; }
    const std::string& type() const { return type_; }
    const std::string& value() const { return value_; }
    const std::string& description() const { return description_; }
    // True for a name that begins with "@".
    bool is_hidden() const;

    std::uint32_t property_id() const { return property_id_; }
    std::uint32_t use_id() const { return use_id_; }
    std::uint32_t value_glossary_id() const { return value_glossary_id_; }
    void set_property_id(std::uint32_t id) { property_id_ = id; }
    void set_use_id(std::uint32_t id) { use_id_ = id; }

    // Takes over the caller's reference on glossary: its id becomes the definition's glossary
    // id (definition set) or the value glossary id, its text is read over the current fields,
    // and it is released. A null glossary changes nothing.
    void load_from(Qx_Ref<Qx_Glossary>&& held, bool definition);
    void write(std::ostream& out, bool with_name_and_type) const;
    // Replaces the glossary's text by write's output; takes over the caller's reference.
    void write_into_glossary(Qx_Ref<Qx_Glossary>&& held, bool with_name_and_type) const;

private:
    std::string name_;
    std::string type_;
    std::string value_;
    std::string description_;
    std::uint32_t property_id_ = 0;
    std::uint32_t use_id_ = 0;
    std::uint32_t value_glossary_id_ = 0;
};

// The definition of a pool property; its description glossary is only looked up. A property
// without one gives empty type, value and description and the property's name.
std::unique_ptr<Qx_Virtual_Property> make_virtual_property(Qx_Property& property);
// One virtual property per use that has a pool property, in the reverse order of the uses;
// null for a null list. The list of uses is consumed.
std::unique_ptr<W_TList<Qx_Virtual_Property>>
make_virtual_property_list(std::unique_ptr<Qx_TList<Qx_Property_Use>> uses);
