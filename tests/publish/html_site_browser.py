#!/usr/bin/env python3
"""html_site_browser.py KX_HTML PROJECT TREE_FILES WORK

Publishes PROJECT with kx_html into WORK/site (three frames), then lets headless Chromium
read it: the start page and the first diagram page are rendered to PNG files in WORK (kept
as test artifacts), and in the DOM Chromium builds every image-map area's href and the
diagram picture must name files of the site, and the JavaScript tree must hold one line per
record. Exit status: 0 passed, 1 failed, 77 skipped (no Chromium outside CI)."""

import os
import re
import subprocess
import sys
import tempfile
import urllib.parse

import site_check


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def chromium(profile, *args):
    command = ["timeout", "120", "chromium", "--headless", "--no-sandbox", "--disable-gpu",
               "--no-first-run", "--hide-scrollbars", "--user-data-dir=" + profile,
               "--virtual-time-budget=5000"] + list(args)
    # The browser keeps a socket in the temporary folder, whose path must fit in 107 bytes: a
    # short private one directly under /tmp, whatever TMPDIR is.
    with tempfile.TemporaryDirectory(prefix="kx-chromium.", dir="/tmp") as temp:
        return subprocess.run(command, capture_output=True, text=True, check=False,
                              env=dict(os.environ, TMPDIR=temp))


def resolves(site, page, link):
    path = urllib.parse.unquote(link.split("#")[0])
    return os.path.isfile(os.path.join(os.path.dirname(os.path.join(site, page)), path))


def main():
    if len(sys.argv) != 5:
        print(__doc__)
        return 2
    kx_html, project, tree_files, work = sys.argv[1:]
    missing = site_check.missing_tool("chromium", "scripts/install-deps installs it")
    if missing is not None:
        return missing
    site, made = site_check.publish_site(kx_html, project, tree_files, work)
    if made.returncode != 0:
        fail("kx_html: " + made.stderr)
    print(made.stdout.strip())

    hier = open(os.path.join(site, "TOC_Hier.htm"), encoding="cp1252").read()
    diagrams = re.findall(r"<A HREF=(dgm\d+\.htm)", hier)
    if not diagrams:
        fail("no diagram in the expanded tree")
    diagram = diagrams[0]

    for page, png in (("index.htm", "start_page.png"), (diagram, "diagram_page.png")):
        shot = chromium(os.path.join(work, "profile-" + png), "--window-size=1200,900",
                        "--screenshot=" + os.path.join(work, png),
                        "file://" + os.path.join(site, page))
        if not os.path.isfile(os.path.join(work, png)):
            fail("no screenshot of %s: %s" % (page, shot.stderr[-2000:]))

    dom = chromium(os.path.join(work, "profile-dgm"), "--dump-dom",
                   "file://" + os.path.join(site, diagram)).stdout
    areas = re.findall(r"<area [^>]*href=\"([^\"]*)\"", dom)
    pictures = re.findall(r"<img [^>]*src=\"([^\"]*)\"", dom)
    if not areas:
        fail("the diagram page %s has no area" % diagram)
    if len(pictures) != 1:
        fail("the diagram page %s shows %d pictures" % (diagram, len(pictures)))
    for link in areas + pictures:
        if not resolves(site, diagram, link):
            fail("%s names %s, which the site does not hold" % (diagram, link))
    print("%s: %d areas and its picture resolve" % (diagram, len(areas)))

    tree = chromium(os.path.join(work, "profile-js"), "--dump-dom",
                    "file://" + os.path.join(site, "TOC_js.htm")).stdout
    open(os.path.join(work, "TOC_js.dom"), "w", encoding="utf-8").write(tree)
    records = len(re.findall(r"<lvl\d+[ >]", tree))
    lines = len(re.findall(r"<div class=\"TreeNode\"", tree))
    if records == 0 or lines != records:
        fail("TOC_js: %d records, %d tree lines" % (records, lines))
    links = re.findall(r"<a [^>]*href=\"([^\"]*)\"[^>]*class=\"TreeLink\"", tree)
    for link in links:
        if not resolves(site, "TOC_js.htm", link):
            fail("a tree line names %s, which the site does not hold" % link)
    print("TOC_js: %d records, %d tree lines, %d links resolve" % (records, lines, len(links)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
