/*
 * Converts a property's name, type, value and description between fields and the tagged text held
 * in glossary entries. read_text parses the layout that write produces, with value and description
 * as blocks closed by an end line. A property is built by make_virtual_property from its
 * description entry, and load_from remembers the entry's id so that write_to_project can later
 * store a value there. That method treats the shared definition and the value entry of a single
 * use separately.
 */
#include "model/Qx_Virtual_Property.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "model/W_TList.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace {

constexpr int prefix_mode = 0;
constexpr int equal_mode = 3;
constexpr int trim_both = 3;
constexpr int trim_trailing = 2;

// A null text keeps the current content, which is merely trimmed again.
void assign_trimmed(std::string& field, const char* text) {
    if (text != nullptr) {
        field = text;
    }
    trim_string(field, trim_both);
}

// The trimmed text of a block; empty when the block is.
std::string block_text(std::istream& in, const char* keyword) {
    // Trailing trimming removes the CR LF that read_text_block adds after the last line, so a
    // block of blank lines also comes out empty.
    const std::unique_ptr<char[]> block =
        read_text_block(in, keyword, Qx_Virtual_Property::block_limit);
    if (block == nullptr) {
        return {};
    }
    std::string text(block.get());
    trim_string(text, trim_trailing);
    return text;
}

} // namespace

Qx_Virtual_Property::~Qx_Virtual_Property() = default;

void Qx_Virtual_Property::read_text(std::istream& in) {
    std::string line;
    // The order of fields is free and unknown lines are skipped. A block's lines are consumed by
    // block_text, so a line in a description that starts with "Name" is not taken for a key. An
    // empty block leaves its field as it was.
    while (std::getline(in, line)) {
        const char* text = line.c_str();
        if (match_keyword("Name", text, prefix_mode)) {
            set_name(text_after_char(text, ':'));
        } else if (match_keyword("Type", text, prefix_mode)) {
            set_type(text_after_char(text, ':'));
        } else if (match_keyword("Value", text, prefix_mode)) {
            const std::string value = block_text(in, "Value");
            if (!value.empty()) {
                set_value(value.c_str());
            }
        } else if (match_keyword("Description", text, prefix_mode)) {
            const std::string description = block_text(in, "Description");
            if (!description.empty()) {
                set_description(description.c_str());
            }
        }
    }
}

// With a use id, this object holds one use's data, so the definition is read afresh and changed
// sparingly. Without one, its fields are the definition and are written whole.
void Qx_Virtual_Property::write_to_project(Qx_Project& project) {
    if (property_id_ != 0) {
        const Qx_Ref<Qx_Property> property = project.load_property(property_id_);
        if (property) {
            if (use_id_ != 0) {
                const std::unique_ptr<Qx_Virtual_Property> stored =
                    make_virtual_property(*property);
                stored->set_name(name_.c_str());
                // Value follows type: if the stored type is "Text" and this one "Number", both are
                // replaced, but with "text" here the stored value stays, since case is ignored.
                // The use's own value is thus kept out of an unchanged definition.
                if (!match_keyword(stored->type_.c_str(), type_.c_str(), equal_mode)) {
                    stored->set_type(type_.c_str());
                    stored->set_value(value_.c_str());
                }
                // A description already in the definition wins over the one of this use.
                if (stored->description_.empty()) {
                    stored->set_description(description_.c_str());
                }
                stored->write_into_glossary(property->description(), true);
            } else {
                write_into_glossary(property->description(), true);
            }
        }
    }
    // Independent of the definition above. The entry holds just value and description, as name and
    // type belong to the property.
    if (value_glossary_id_ != 0) {
        write_into_glossary(project.load_glossary(value_glossary_id_), false);
    }
}

void Qx_Virtual_Property::set_name(const char* text) {
    assign_trimmed(name_, text);
}

void Qx_Virtual_Property::set_type(const char* text) {
    assign_trimmed(type_, text);
}

void Qx_Virtual_Property::set_value(const char* text) {
    assign_trimmed(value_, text);
}

void Qx_Virtual_Property::set_description(const char* text) {
    assign_trimmed(description_, text);
}

bool Qx_Virtual_Property::is_hidden() const {
    return !name_.empty() && name_.front() == '@';
}

// The flag decides which id is remembered: the definition's entry or the one for a use's value. An
// empty reference changes nothing, so ids and fields keep their content.
void Qx_Virtual_Property::load_from(Qx_Ref<Qx_Glossary>&& held, bool definition) {
    if (!held) {
        return;
    }
    if (definition) {
        set_glossary_id(held->id());
    } else {
        value_glossary_id_ = held->id();
    }
    read_from_glossary(*held);
}

void Qx_Virtual_Property::write(std::ostream& out, bool with_name_and_type) const {
    const char* const line_end = line_break_text();
    if (with_name_and_type) {
        out << "Name:  " << name_ << line_end;
        out << "Type:  " << type_ << line_end;
    }
    // The end lines must carry the same words that read_text passes to block_text, or reading
    // would run on to the end of the stream.
    out << "Value" << line_end << value_ << line_end << "End  Value" << line_end;
    out << "Description" << line_end << description_ << line_end << "End  Description" << line_end;
}

void Qx_Virtual_Property::write_into_glossary(Qx_Ref<Qx_Glossary>&& held,
                                              bool with_name_and_type) const {
    if (!held) {
        return;
    }
    // The text is completed in memory first, then replaces the entry's content in one call.
    std::ostringstream out;
    write(out, with_name_and_type);
    held->replace_text(ostrstream_to_string(out));
}

std::unique_ptr<Qx_Virtual_Property> make_virtual_property(Qx_Property& property) {
    auto virtual_property = std::make_unique<Qx_Virtual_Property>();
    virtual_property->set_property_id(property.id());
    virtual_property->load_from(property.find_description(), true);
    // Covers both a property without a description entry and an entry without a name.
    if (virtual_property->name().empty()) {
        virtual_property->set_name(property.name().c_str());
    }
    return virtual_property;
}

// No uses object gives null, whereas one without items gives an empty list. Uses that yield no
// virtual property are left out.
std::unique_ptr<W_TList<Qx_Virtual_Property>>
make_virtual_property_list(std::unique_ptr<Qx_TList<Qx_Property_Use>> uses) {
    if (!uses) {
        return nullptr;
    }
    auto list = std::make_unique<W_TList<Qx_Virtual_Property>>(true);
    Qx_List_Iterator walk(*uses);
    while (!walk.at_end()) {
        auto* use = static_cast<Qx_Property_Use*>(walk.next_item());
        if (std::unique_ptr<Qx_Virtual_Property> item = use->to_virtual_property()) {
            list->insert_at(item.release(), 0);
        }
    }
    return list;
}
