#pragma once

#include "publish/html/Html_Site.h"

#include <cstdint>
#include <string>

// Copies files into the HTML site (style sheets, attachments) under names free within the run,
// and logs failed copies in the output folder's "ErrorLog.txt", and with them each attachment
// taken from outside the project's folder (a model may name any file the user can read, and
// "../../" paths as well), once per run.
class Html_Site_Copier {
public:
    explicit Html_Site_Copier(Html_Site& site) : site_(site) {}

    // Copies source into the output folder, or into its "attach" folder; answers the name the
    // file has there, or "" when the folder or the copy failed (logged). Within one run a
    // source whose base name another source already took gets a free name instead ("a.doc",
    // then "a_2.doc"); the same source keeps its name.
    std::string copy_into_site(const std::string& source, bool into_attach_folder);

private:
    void log_entry(const std::string& entry);
    bool outside_project_folder(const std::string& source) const;
    std::string free_attach_name(const std::string& folder, const std::string& base,
                                 const std::string& source);

    Html_Site& site_;
};
