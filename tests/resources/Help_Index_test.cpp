// The help contents of both programs against their menus: every command of every menu bar is
// listed in the contents page, in the section named after its menu ("<h2>File menu</h2>").
#include "resources/Res_Menu.h"
#include "resources/bridge/Fw_Forms.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

// A menu text as the user reads it: no mnemonic mark, no key after the tab, no trailing "...".
std::string shown(std::string text) {
    if (const std::size_t tab = text.find('\t'); tab != std::string::npos) {
        text.resize(tab);
    }
    std::string out;
    for (const char c : text) {
        if (c != '&') {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) {
        out.pop_back();
    }
    return out;
}

// The entries of each "<h2>... menu</h2>" section of a contents page, as plain text; an entry
// "Generate ▸ HTML" counts for its last part too.
std::map<std::string, std::set<std::string>> menu_sections(const std::string& page) {
    static const std::regex heading("<h2>([^<]*) menu</h2>");
    static const std::regex entry("<li><a href=\"[^\"]+\">([^<]*)</a></li>");
    std::map<std::string, std::set<std::string>> sections;
    auto it = std::sregex_iterator(page.begin(), page.end(), heading);
    for (; it != std::sregex_iterator(); ++it) {
        const std::size_t from = static_cast<std::size_t>(it->position() + it->length());
        const std::size_t to = page.find("<h2>", from);
        const std::string body = page.substr(from, to == std::string::npos ? to : to - from);
        std::set<std::string>& names = sections[(*it)[1].str()];
        for (auto e = std::sregex_iterator(body.begin(), body.end(), entry);
             e != std::sregex_iterator(); ++e) {
            std::string name = std::regex_replace((*e)[1].str(), std::regex("&gt;"), ">");
            name = std::regex_replace(name, std::regex("&amp;"), "&");
            names.insert(name);
            if (const std::size_t arrow = name.rfind("&#9656; "); arrow != std::string::npos) {
                names.insert(name.substr(arrow + 8));
            }
        }
    }
    return sections;
}

void expect_listed(const Res_Menu& menu, const std::map<std::string, std::set<std::string>>& index,
                   const std::string& page) {
    std::string section;
    for (const Res_Menu_Item& item : menu.items) {
        if (item.text == nullptr) {
            continue;
        }
        if (item.level == 0) {
            section = shown(item.text);
            EXPECT_TRUE(index.count(section)) << page << " has no " << section << " menu section";
            continue;
        }
        if (item.command == 0) {
            continue; // a pop-up; its commands follow
        }
        const auto found = index.find(section);
        const std::string name = shown(item.text);
        EXPECT_TRUE(found != index.end() && found->second.count(name))
            << page << ": menu " << menu.id << ", " << section << " menu: \"" << name
            << "\" is not listed";
    }
}

TEST(Help_Index, every_menu_command_of_both_programs_is_in_its_contents) {
    const std::string root = KX_SOURCE_DIR;
    const std::string kalvex = root + "/resources/help/index.html";
    const auto kalvex_index = menu_sections(read_file_bytes(kalvex));
    ASSERT_FALSE(kalvex_index.empty()) << kalvex;
    for (const int id : {1000, 1001, 1050, 1051, 1052, 1053}) {
        const Res_Menu* menu = find_menu(id);
        ASSERT_NE(menu, nullptr) << id;
        expect_listed(*menu, kalvex_index, kalvex);
    }
    const std::string ferrowind = root + "/resources/bridge/help/index.html";
    const auto ferrowind_index = menu_sections(read_file_bytes(ferrowind));
    ASSERT_FALSE(ferrowind_index.empty()) << ferrowind;
    expect_listed(fw_main_menu(), ferrowind_index, ferrowind);
}

} // namespace
