"""What the checks of a published site share: the tool they read it with, and the site itself,
published by kx_html."""

import os
import shutil
import subprocess

SKIP = 77


def missing_tool(tool, install_hint):
    """None when tool is on the path; otherwise the exit status to end with: 1 in CI, where a
    missing tool is a failure, else 77 (skipped)."""
    if shutil.which(tool) is not None:
        return None
    if os.environ.get("CI") == "true":
        print("FAIL: %s is missing (%s)" % (tool, install_hint))
        return 1
    print("SKIP: %s is missing" % tool)
    return SKIP


def publish_site(kx_html, project, tree_files, work):
    """Publishes project into work/site with two frames, work emptied first. Answers the site's
    folder and kx_html's run (its return code and output)."""
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    site = os.path.join(work, "site")
    made = subprocess.run([kx_html, project, site, tree_files, "2"], capture_output=True,
                          text=True, check=False)
    return site, made
