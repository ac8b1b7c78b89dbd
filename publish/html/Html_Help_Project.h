/*
 * Builds the help files by walking models and pools and sending each entry to streams kept in
 * Html_Site. write_help_project opens and closes those streams, so the other writers work only
 * while it runs.
 */
#pragma once

#include "publish/html/Html_Site.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Html_Page_File;

// The HTML Help project of the site: project, contents, map, alias and index files.
class Html_Help_Project {
public:
    explicit Html_Help_Project(Html_Site& site) : site_(site) {}

    void write_help_project();
    // Depth 2 means a top model; deeper calls use caption.
    void write_flow_help_entries(std::uint32_t flow_id, int depth, const std::string& caption);
    void write_ostn_help_entries(std::uint32_t ostn_id, int depth, const std::string& caption);
    void write_help_entry(int level, const std::string& name, std::uint32_t id,
                          std::string_view prefix, const std::string& kind_word,
                          bool into_contents);

private:
    std::unique_ptr<Html_Page_File> open_help_file(std::string_view extension);

    Html_Site& site_;
};
