#!/usr/bin/env python3
"""html_site_attributes.py KX_HTML PROJECT TREE_FILES WORK

Publishes PROJECT with kx_html into WORK/site (two frames, so the JavaScript tree is written)
and reads every page with two HTML readers that share no code with the generator: xmllint
--html, which must report nothing but the site's own element names (NOBR, BOLD and the tree's
LVL records, which no HTML version defines), and Python's html.parser, in whose start tags no
attribute may stand twice and no unquoted value may hold a quote, "<", "=" or "`".
Exit status: 0 passed, 1 failed, 77 skipped (no xmllint outside CI)."""

import glob
import html.parser
import os
import re
import subprocess
import sys

import site_check
# xmllint's complaint about an element HTML 4 does not know; everything else is a fault.
UNKNOWN_TAG = re.compile(r"HTML parser error : Tag \w+ invalid$")
ATTRIBUTE = re.compile(r"""([^\s"'<>/=]+)(?:\s*=\s*("[^"]*"|'[^']*'|[^\s>]*))?""")


class Start_Tags(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.faults = []

    def handle_starttag(self, tag, attrs):
        text = self.get_starttag_text() or ""
        names = [name for name, _ in attrs]
        for name in sorted(set(n for n in names if names.count(n) > 1)):
            self.faults.append("%s: attribute %s twice in %s" % (tag, name, text))
        inner = re.sub(r"^<\w+|/?>$", "", text)
        for match in ATTRIBUTE.finditer(inner):
            value = match.group(2)
            if value and value[0] not in "\"'" and re.search(r"[\"'<=`]", value):
                self.faults.append("%s: unquoted value %s in %s" % (tag, value, text))


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    kx_html, project, tree_files, work = sys.argv[1:]
    missing = site_check.missing_tool("xmllint", "scripts/install-deps installs libxml2-utils")
    if missing is not None:
        return missing
    site, made = site_check.publish_site(kx_html, project, tree_files, work)
    if made.returncode != 0:
        print("FAIL: kx_html: " + made.stderr)
        return 1
    faults = []
    pages = sorted(glob.glob(os.path.join(site, "*.htm")))
    for page in pages:
        name = os.path.basename(page)
        checked = subprocess.run(["xmllint", "--html", "--noout", "--nonet", page],
                                 capture_output=True, text=True, check=False)
        for line in checked.stderr.splitlines():
            said = re.sub(r"^[^:]*:\d+: ", "", line)
            if said.startswith("HTML parser error") and not UNKNOWN_TAG.search(said):
                faults.append("%s: xmllint: %s" % (name, said))
        tags = Start_Tags()
        tags.feed(open(page, encoding="cp1252").read())
        faults += ["%s: %s" % (name, fault) for fault in tags.faults]
    if "TOC_js.htm" not in [os.path.basename(page) for page in pages]:
        faults.append("the site has no TOC_js.htm")
    for fault in faults:
        print("FAIL: " + fault)
    print("%d pages read, %d faults" % (len(pages), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
