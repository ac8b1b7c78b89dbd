/*
 * Gathers INSERT statements into one script string for a test to run against a database; nothing
 * is executed here. Each builder appends its row and returns the model, so calls chain and the
 * rows go in by call order. Nothing ties the rows together: a link, a junction fact or a task
 * repeats the scenario, numbers and names of the rows it belongs to, and the caller must keep them
 * equal. Names go between the quotes as given, so a quote in one must come already doubled.
 */
#pragma once

#include <string>

// Interim rows of project 1 written as SQL, in the shapes the readers leave them.
struct Model {
    std::string sql;

    Model& scenario(int num, int parent, const std::string& name) {
        sql += "INSERT INTO Scenario (Num, Msp_ProjID, Parent_Num, Name) VALUES (" +
               std::to_string(num) + ", 1, " + std::to_string(parent) + ", '" + name + "');\n";
        return *this;
    }
    // The number goes into Use_Num; Num is left out of the row.
    Model& occurrence(int scenario, long use, const std::string& name = "") {
        sql += "INSERT INTO Activity_in_Scenario (Use_Num, Msp_ProjID, Scenario_Num, Name) "
               "VALUES (" +
               std::to_string(use) + ", 1, " + std::to_string(scenario) + ", '" + name + "');\n";
        return *this;
    }
    // The ID is made from the number, 'J50' for junction 50. link() and junction_fact() spell it
    // the same way, so the three must change together.
    Model& junction(int scenario, int num, const std::string& cardinality,
                    const std::string& type) {
        sql += "INSERT INTO Junctions_in_Scenario (Num, Msp_ProjID, Scenario_Num, ID, "
               "Cardinality, Type) VALUES (" +
               std::to_string(num) + ", 1, " + std::to_string(scenario) + ", 'J" +
               std::to_string(num) + "', '" + cardinality + "', '" + type + "');\n";
        return *this;
    }
    // Ends named "o" (occurrence) or "j" (junction); a junction end carries its ID as its name.
    Model& link(int scenario, int id, int origin, char origin_kind, int destination,
                char destination_kind) {
        // Any letter but 'j' counts as an occurrence.
        const auto kind = [](char c) {
            return c == 'j' ? std::string("Junction") : std::string("Process-Occurrence");
        };
        // An occurrence end is called "Occurrence 11" whatever name occurrence() was given for 11.
        const auto name = [](int num, char c) {
            return (c == 'j' ? "J" : "Occurrence ") + std::to_string(num);
        };
        // ID keeps the number given and Num is 900 more: link 3 has ID 3 and Num 903.
        sql += "INSERT INTO Links_in_Scenario (Num, Msp_ProjID, Scenario_Num, ID, Origin_Num, "
               "Origin_Type, Origin_Name, Destination_Num, Destination_Type, Destination_Name) "
               "VALUES (" +
               std::to_string(900 + id) + ", 1, " + std::to_string(scenario) + ", " +
               std::to_string(id) + ", " + std::to_string(origin) + ", '" + kind(origin_kind) +
               "', '" + name(origin, origin_kind) + "', " + std::to_string(destination) + ", '" +
               kind(destination_kind) + "', '" + name(destination, destination_kind) + "');\n";
        return *this;
    }
    // A fact of the pool; "|" in the glossary stands for a line break.
    Model& fact(int num, const std::string& name, const std::string& glossary = "") {
        // The closing quote is added in the INSERT. A glossary a|b becomes 'a' || char(13) ||
        // char(10) || 'b', each break closing one literal and opening the next.
        std::string text = "'";
        for (const char c : glossary) {
            text += c == '|' ? std::string("' || char(13) || char(10) || '") : std::string(1, c);
        }
        sql += "INSERT INTO Fact_Pool (Num, Msp_ProjID, Name, Glossary) VALUES (" +
               std::to_string(num) + ", 1, '" + name + "', " + text + "');\n";
        return *this;
    }
    Model& junction_fact(int scenario, int junction, int fact, const std::string& name) {
        sql += "INSERT INTO Facts_in_Junction (Msp_ProjID, Scenario_Num, Junction_Num, "
               "Junction_ID, Fact_Num, Fact_Name) VALUES (1, " +
               std::to_string(scenario) + ", " + std::to_string(junction) + ", 'J" +
               std::to_string(junction) + "', " + std::to_string(fact) + ", '" + name + "');\n";
        return *this;
    }
    // Any statement of its own.
    Model& raw(const std::string& statement) {
        // The terminator is added here, so the statement comes without one.
        sql += statement + ";\n";
        return *this;
    }
    // A text as an SQL literal; "|" stands for a line break.
    static std::string literal(const std::string& text) {
        // For example, it's|so becomes 'it''s' || char(13) || char(10) || 'so'. The result carries
        // its own outer quotes.
        std::string out = "'";
        for (const char c : text) {
            if (c == '|') {
                out += "' || char(13) || char(10) || '";
            } else if (c == '\'') {
                out += "''";
            } else {
                out += c;
            }
        }
        return out + "'";
    }
    // A task of an earlier conversion, still in the plan.
    Model& task(int scenario, int occurrence) {
        // The occurrence number serves as TASK_UID too.
        sql += "INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, Qx3_SCENARIO_HEX, Qx3_PROCOCC_HEX, "
               "Qx3_PROCOCC_SEND_TO_PROJECT) VALUES (1, " +
               std::to_string(occurrence) + ", " + std::to_string(scenario) + ", " +
               std::to_string(occurrence) + ", 1);\n";
        return *this;
    }
};
