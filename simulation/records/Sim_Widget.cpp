#include "simulation/records/Sim_Widget.h"

#include "model/Qx_Component.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "simulation/records/Sim_Info_Factories.h"

#include <cstdlib>
#include <istream>
#include <ostream>

namespace {

constexpr const char* widget_tag = "Sim_Widget";
// End word of the base block in texts of older releases.
constexpr const char* old_widget_tag = "Simulation_Widget";
constexpr int trailing = 2;

bool is_ascii_alnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

void Sim_Widget::set_alias(std::string_view text) {
    alias_.assign(text.substr(0, alias_limit));
    for (char& c : alias_) {
        if (!is_ascii_alnum(c)) {
            c = '_';
        }
    }
}

void Sim_Widget::read_text(std::istream& in) {
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, widget_tag) || ends_block(line, old_widget_tag)) {
            return;
        }
        if (key_matches(line, "Alias:")) {
            const char* value = value_of(line);
            if (*value != '\0') {
                alias_ = value;
            }
        } else if (key_matches(line, "Icon:")) {
            icon_ = number_value(value_of(line));
        }
    }
}

void Sim_Widget::write_text(std::ostream& out) const {
    out << widget_tag << '\n';
    out << "Alias:  " << alias_ << '\n';
    out << "Icon:  " << icon_ << '\n';
    out << "End " << widget_tag << '\n';
}

void Sim_Widget::write_to_project(Qx_Project& project) {
    if (glossary_id() == 0 && owner_id() != 0) {
        const Qx_Ref<Qx_Component> owner = project.load_component(owner_id());
        if (owner) {
            const Qx_Ref<Qx_Glossary> glossary = sim_info_glossary_for_write(*owner);
            if (glossary) {
                set_glossary_id(glossary->id());
            }
        }
    }
    Qx_Property_Info_Base::write_to_project(project);
}

bool Sim_Widget::next_line(std::istream& in, std::string& line, bool trim) {
    if (!std::getline(in, line)) {
        return false;
    }
    if (trim) {
        trim_string(line, trailing);
    }
    return true;
}

bool Sim_Widget::full_key_match(const std::string& line, const char* key) {
    return match_keyword(key, line.c_str(), 0);
}

bool Sim_Widget::full_end_match(const std::string& line, const char* keyword) {
    return is_end_line(line.c_str(), keyword);
}

std::uint32_t Sim_Widget::id_after_colon(const std::string& line, int n) {
    const char* p = line.c_str();
    for (int i = 0; i < n; ++i) {
        p = text_after_char(p, ':');
    }
    return unsigned_value(p);
}

float Sim_Widget::float_value(const char* text) {
    return text == nullptr ? 0.0f : static_cast<float>(std::strtod(text, nullptr));
}

void Sim_Widget::rewind(std::istream& in, std::streampos start) {
    in.clear();
    in.seekg(start);
    in.clear();
}

bool Sim_Widget::read_text_block(std::istream& in, const char* keyword, std::string& text) {
    const std::unique_ptr<char[]> block =
        ::read_text_block(in, keyword, static_cast<int>(text_block_limit));
    if (!block) {
        return false;
    }
    text = block.get();
    trim_string(text, trailing);
    return true;
}

std::string Sim_Widget::component_name(Qx_Project* project, std::uint32_t id) {
    if (project == nullptr || id == 0) {
        return {};
    }
    const Qx_Ref<Qx_Component> component = project->load_component(id);
    return component ? component->name_text() : std::string();
}

bool Sim_Widget::component_exists(Qx_Project* project, std::uint32_t id) {
    if (project == nullptr || id == 0) {
        return false;
    }
    return static_cast<bool>(project->load_component(id));
}
