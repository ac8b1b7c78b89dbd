/*
 * Checks the shape of a command file in one pass over its lines and collects faults as text. After
 * a look at the raw text and the header, a loop keeps track of where it is: the open section, the
 * element being detailed, a block inside it, and a stack of open IF and FOR statements. Each line
 * is tried against the cases in a fixed order, and the first that fits usually ends its turn.
 * Names gathered in DEFINE are what the later sections are checked against, so the order of the
 * sections matters.
 */
#pragma once

// A structural reader of WITNESS command files, written apart from the generator: it knows the
// file's shape, not the code that makes it. check_wcl answers every fault it finds, one text
// each; an empty answer is a well-formed file.

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace witness_test {

// Tests fill this with braces, limit first and flag second, so the order of the members is part of
// its use.
struct Wcl_Rules {
    // Longest element name of the target: 8 for WITNESS 6.1 to 8, 21 for the later ones.
    std::size_t name_limit = 8;
    // A main file has to begin with the model line, and a sub file must not have one.
    bool main_file = true;
};

// Changes only A to Z and leaves other bytes alone, whatever the locale. Names are compared
// through it, so Press and PRESS count as the same element.
inline std::string lower_text(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

// Reading goes on after a fault, so one slip can lead to several texts. An empty text checked as a
// main file gives three: no model line, no icon line and no DEFINE section.
inline std::vector<std::string> check_wcl(const std::string& text, const Wcl_Rules& rules) {
    std::vector<std::string> faults;
    // Reported once for the whole text. The CR also stays at the end of its line below, so
    // "DEFINE" followed by CR is not recognised as a section.
    if (text.find('\r') != std::string::npos) {
        faults.push_back("a line ends in CR");
    }
    // Tested on the raw text because getline drops the line ends and returns a last line with or
    // without one.
    if (!text.empty() && text.back() != '\n') {
        faults.push_back("the last line is not ended");
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // The fault lambda holds this by reference and adds 1 for the reader. The header checks and
    // the main loop both move it, so a fault carries the position current at that moment.
    std::size_t at = 0;
    const auto fault = [&faults, &at](const std::string& what) {
        faults.push_back("line " + std::to_string(at + 1) + ": " + what);
    };
    if (rules.main_file) {
        if (lines.empty() || lines[0].rfind("!WITNESS MODEL:", 0) != 0) {
            fault("a main file starts with its model line");
        }
        // Moves the place of the icon line: index 3 in a main file, index 1 in a sub file.
        at = 2;
    } else if (!lines.empty() && lines[0].rfind("!WITNESS MODEL:", 0) == 0) {
        fault("a sub file has no model line");
    }
    // The size is tested first, which keeps the two accesses after it in range for short files.
    if (at + 1 >= lines.size() || lines[at + 1].rfind("LOAD_ICONS ", 0) != 0 ||
        lines[at + 1].find(", replace") == std::string::npos) {
        fault("the icon library line is missing");
    }

    // Sections in their order, each opened once and closed by END and its word.
    static const char* const sections[] = {"DEFINE", "DISPLAY", "INITIALISE", "DETAIL"};
    std::map<std::string, std::string> declared; // lower-case name -> its statement
    std::set<std::string> used;
    // The second group is the element name, everything up to the next comma or colon. It is loose
    // on purpose of the later test: a name like 2nd still matches here and is then reported as
    // illegal, not as a missing declaration.
    static const std::regex declaration(
        R"(^  (Part|Machine|Labor|Buffer|Variable|Attribute|Function|FILE|FUNCTION|TIMESERIES):\s*([^,:;]*)[,:].*;$)");
    static const std::regex legal_name(R"(^[A-Za-z][A-Za-z0-9_]*$)");
    static const std::regex end_line(R"(^\s*END\s+(\S+)\s*$)");
    // Exactly two spaces and a single name, with nothing after it.
    static const std::regex element_opener(R"(^  ([A-Za-z][A-Za-z0-9_]*)$)");
    static const std::regex key_entry(R"(^    (MACHINE|BUFFER):Standard,.*, ?-?\d+,-?\d+;$)");
    static const std::regex screen_text(R"(^    TEXT: -?\d+,-?\d+,[^,]+,8,.*;$)");
    // Index of the first section that may still open. Sections can be left out but not repeated or
    // reordered: after DEFINE it is 1, so DETAIL (3) may follow, while a second DEFINE (0) is a
    // fault.
    int next_section = 0;
    std::string open;
    // Inside the sections after DEFINE: the element whose detail is open, and whether a Notes
    // block is (its lines are free text up to its END line).
    std::string element;
    bool notes = false;
    // A CYCLE_DETAIL, SETUP_DETAIL or BREAKDOWN_DETAIL block open inside the detail.
    std::string block;
    // Open IF and FOR statements of the detail being read, innermost last.
    std::vector<std::string> nesting;
    // Names only the innermost open statement and then empties the stack, so that a forgotten
    // ENDIF is not reported again for each later element.
    const auto check_nesting_closed = [&nesting, &fault](const std::string& where) {
        if (!nesting.empty()) {
            fault(nesting.back() + " left open at the end of " + where);
            nesting.clear();
        }
    };
    // The SELECT block of DISPLAY and DETAIL, the KEY or SCREEN frame of DISPLAY, the actions
    // of INITIALISE, and a display statement still waiting for its ';' (continued on the next
    // line).
    bool select = false;
    bool select_seen = false;
    std::string frame;
    bool actions = false;
    bool statement_open = false;
    // Runs at the END of each section and resets the flags, which is what lets DISPLAY and DETAIL
    // have a SELECT block each.
    const auto close_section_blocks = [&](const std::string& where) {
        if (select) {
            fault("SELECT left open at the end of " + where);
        }
        if (!frame.empty()) {
            fault(frame + " left open at the end of " + where);
        }
        if (actions) {
            fault("Actions left open at the end of " + where);
        }
        select = select_seen = actions = statement_open = false;
        frame.clear();
    };
    // Case and indentation do not matter, so a line of free text reading "END Notes" ends the
    // block as well.
    static const std::regex notes_end(R"(^\s*[Ee][Nn][Dd]\s+[Nn][Oo][Tt][Ee][Ss]\s*$)");
    const auto is_notes_end = [](const std::string& line) {
        return std::regex_match(line, notes_end);
    };
    for (at = 0; at < lines.size(); ++at) {
        const std::string& line = lines[at];
        // This has to come first: note lines are free text and could look like a section, a
        // comment or an IF.
        if (notes) {
            notes = !is_notes_end(line);
            continue;
        }
        const std::size_t text_at = line.find_first_not_of(' ');
        // Comment lines are passed over in every section, even between a statement and its
        // continuation. The model line is itself such a comment.
        if (text_at != std::string::npos && line[text_at] == '!') {
            continue;
        }
        bool section_line = false;
        for (int s = 0; s < 4; ++s) {
            // Section words count only when they make up the whole line without indentation.
            if (line == sections[s]) {
                section_line = true;
                if (!open.empty()) {
                    fault(std::string(sections[s]) + " opens inside " + open);
                }
                if (s < next_section) {
                    fault(std::string(sections[s]) + " out of order");
                }
                // Set even after a fault, so the sections that follow are judged from the one just
                // opened.
                next_section = s + 1;
                open = sections[s];
            } else if (line == std::string("END ") + sections[s]) {
                section_line = true;
                if (open != sections[s]) {
                    fault("END " + std::string(sections[s]) + " closes no open section");
                }
                // Forgetting the element after the fault keeps it from swallowing the openers of
                // the next section.
                if (!element.empty()) {
                    fault("the detail of " + element + " is never closed");
                    element.clear();
                }
                check_nesting_closed(sections[s]);
                close_section_blocks(sections[s]);
                open.clear();
            }
        }
        if (section_line || line.empty()) {
            continue;
        }
        std::smatch match;
        if (open == "DEFINE") {
            if (!std::regex_match(line, match, declaration)) {
                fault("not a declaration: " + line);
                continue;
            }
            const std::string name = match[2];
            if (!std::regex_match(name, legal_name)) {
                fault("illegal name: " + name);
            }
            if (name.size() > rules.name_limit) {
                fault("name longer than the target allows: " + name);
            }
            // The key is in lower case, so a second spelling of a name counts as a repeat; the
            // first declaration stays in the map.
            if (!declared.emplace(lower_text(name), line).second) {
                fault("declared twice: " + name);
            }
            continue;
        }
        if (open.empty()) {
            continue; // the header, checked above
        }
        // A continuation line has at least six spaces, and the statement ends with the line that
        // closes in a semicolon. A shallower line is reported and then read as an ordinary line.
        if (statement_open) {
            // A display statement goes on over continuation lines, deeper than the statement.
            if (line.rfind("      ", 0) == 0) {
                statement_open = line.back() != ';';
                continue;
            }
            fault("display statement not ended by ';'");
            statement_open = false;
        }
        if ((open == "DISPLAY" || open == "DETAIL") && (line == "SELECT" || line == "END SELECT")) {
            if (line == "SELECT") {
                // select_seen stays set after END SELECT, so a second block in the same section is
                // caught even when the first was closed properly.
                if (select || select_seen) {
                    fault("a second SELECT in " + open);
                }
                select = select_seen = true;
            } else {
                if (!select) {
                    fault("END SELECT closes no SELECT");
                }
                if (!element.empty()) {
                    fault("the detail of " + element + " is never closed");
                    element.clear();
                }
                check_nesting_closed("SELECT");
                select = false;
            }
            continue;
        }
        if (open == "DISPLAY" && !select) {
            // Outside SELECT, DISPLAY holds only the KEY and SCREEN frames, and both have to come
            // before SELECT. Dropping two characters leaves the frame's word, and dropping six
            // does the same for its END line. The two empty branches accept valid entries.
            if (line == "  KEY" || line == "  SCREEN") {
                if (!frame.empty() || select_seen) {
                    fault(line.substr(2) + " out of place");
                }
                frame = line.substr(2);
            } else if (line == "  END KEY" || line == "  END SCREEN") {
                if (frame != line.substr(6)) {
                    fault(line.substr(2) + " closes no open block");
                }
                frame.clear();
            } else if (frame == "KEY" && std::regex_match(line, key_entry)) {
            } else if (frame == "SCREEN" && std::regex_match(line, screen_text)) {
            } else {
                fault("not part of the key or screen: " + line);
            }
            continue;
        }
        if (open == "INITIALISE") {
            // Actions stand between "  Add" and "  END Actions", indented by exactly four spaces.
            if (line == "  Add" && !actions) {
                actions = true;
            } else if (line == "  END Actions" && actions) {
                actions = false;
            } else if (!actions || line.rfind("    ", 0) != 0 || line[4] == ' ') {
                fault("not an initial action: " + line);
            }
            continue;
        }
        if (!select && (open == "DISPLAY" || open == "DETAIL")) {
            fault("outside the SELECT block: " + line);
            continue;
        }
        // Applies to DISPLAY alone: in DETAIL a line with four spaces, such as an IF, may rightly
        // lack the semicolon.
        if (open == "DISPLAY" && !element.empty() && line.rfind("    ", 0) == 0 && line[4] != ' ' &&
            line.back() != ';') {
            statement_open = true;
            continue;
        }
        // Inside a detail a line may stand unindented (the default cycle-time line of a
        // function); outside one it is stray text.
        if (element.empty() && line.find_first_not_of(" \t") != std::string::npos &&
            line[0] != ' ' && line[0] != '\t') {
            fault("text outside any block: " + line);
            continue;
        }
        // The label has to stand alone on its line; with text after it, it opens no block.
        if (line.find_first_not_of(' ') == line.find("Notes:") &&
            line.find("Notes:") != std::string::npos &&
            line.substr(line.find("Notes:")) == "Notes:") {
            notes = true;
            continue;
        }
        std::string word = line.substr(line.find_first_not_of(" \t"));
        // A rule or labor line may open its IF chain after its label ("Output Rule:    IF").
        static const std::regex labelled_if(R"(^(Input Rule|Output Rule|Cycle):\s*(IF\b.*)$)");
        if (std::regex_match(word, match, labelled_if)) {
            word = match[2];
        }
        // Matches whole words only: the keyword has to be followed by a space, a semicolon or the
        // end. "ENDIF;" counts as ENDIF, but ELSEIF does not count as ELSE.
        const auto starts = [&word](const char* keyword) {
            const std::size_t n = std::char_traits<char>::length(keyword);
            return word.compare(0, n, keyword) == 0 &&
                   (word.size() == n || word[n] == ' ' || word[n] == ';');
        };
        if (word == "CYCLE_DETAIL" || word == "SETUP_DETAIL" || word == "BREAKDOWN_DETAIL") {
            // These blocks belong inside an element and do not nest in one another.
            if (element.empty() || !block.empty()) {
                fault(word + " outside a machine's detail");
            }
            block = word;
            continue;
        }
        if (starts("IF")) {
            nesting.push_back("IF");
            continue;
        }
        if (starts("ELSEIF") || starts("ELSE")) {
            // The innermost statement has to be the IF: an ELSE inside a FOR that is still open is
            // a fault, even with an IF around it.
            if (nesting.empty() || nesting.back() != "IF") {
                fault(word.substr(0, word.find(' ')) + " outside an IF");
            }
            continue;
        }
        if (starts("ENDIF")) {
            // When the innermost statement is a FOR it stays on the stack, so its own NEXT can
            // still close it.
            if (nesting.empty() || nesting.back() != "IF") {
                fault("ENDIF closes no IF");
            } else {
                nesting.pop_back();
            }
            continue;
        }
        if (starts("FOR")) {
            nesting.push_back("FOR");
            continue;
        }
        if (starts("NEXT")) {
            if (nesting.empty() || nesting.back() != "FOR") {
                fault("NEXT closes no FOR");
            } else {
                nesting.pop_back();
            }
            continue;
        }
        if (std::regex_match(line, match, end_line)) {
            const std::string name = match[1];
            // An IF or FOR may not reach past the end of the block it was opened in, whichever END
            // that is.
            check_nesting_closed("the block ended by END " + name);
            if (lower_text(name) == "actions") {
                continue;
            }
            // Blocks inside a machine's detail, closed by END and their own word.
            if (name == "CYCLE_DETAIL" || name == "SETUP_DETAIL" || name == "BREAKDOWN_DETAIL") {
                if (block != name) {
                    fault("END " + name + " closes no open block");
                }
                block.clear();
                continue;
            }
            // An undeclared name gives this fault alone; only a declared one is compared with the
            // open element.
            if (declared.count(lower_text(name)) == 0) {
                fault("ends an undeclared element: " + name);
            } else if (lower_text(name) != lower_text(element)) {
                fault("END " + name + " closes no open detail");
            }
            if (!block.empty()) {
                fault(block + " left open in the detail of " + name);
                block.clear();
            }
            // Cleared even when the names differ, so that the next element can open.
            element.clear();
            continue;
        }
        // Tried only while no element is open, so a lone word inside a detail is not taken for a
        // new element. Lines in a detail that match none of the cases pass without a fault.
        if (element.empty() && std::regex_match(line, match, element_opener)) {
            element = match[1];
            if (declared.count(lower_text(element)) == 0) {
                fault("details an undeclared element: " + element);
            }
        }
    }
    // These last faults have no line number because the loop has run past the end. An unclosed
    // Notes block hides all lines after it, so its section is usually reported as open too.
    if (notes) {
        faults.push_back("a Notes block is never closed");
    }
    if (!open.empty()) {
        faults.push_back(open + " is never closed");
    }
    // Still 0 means that none of the four sections was ever opened.
    if (next_section == 0) {
        faults.push_back("no DEFINE section");
    }
    return faults;
}

} // namespace witness_test
