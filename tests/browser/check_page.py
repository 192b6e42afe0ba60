#!/usr/bin/env python3
"""The schedule's HTML page in a real browser (headless Chromium).

The page is served from a scratch folder by a local HTTP server that notes
every request, rendered to a PNG and dumped as its DOM. It passes when the
browser logged no console message (the page has no script, and its own
policy turns any load from elsewhere into one), the server saw no request
but the page's own, the balance line's colour lies where its polyline runs,
and the table has a row per cycle. A page built to break each rule is
checked the same way first, so that every check is seen to fail.

  check_page.py VANTRELL [--keep-png FILE]
"""
import argparse
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading

from PIL import Image

LINE_COLOUR = (0x1F, 0x5F, 0xBF)
PLOT_FILL = (0xF4, 0xF6, 0xFA)
WINDOW = (1000, 1400)
ACCOUNT = ["--purchases", "3200", "--apr-purchases", "22.9", "--fixed-payment", "120", "--begin", "03/10/2027"]


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    sys.exit("check_page: no chromium on PATH (scripts/deps.sh test installs it)")


class Server:
    """Serves a folder on a free local port, noting (path, status) of every request."""

    def __init__(self, folder):
        self.requests = []
        outer = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *a, **k):
                super().__init__(*a, directory=folder, **k)

            def log_request(self, code="-", size="-"):
                outer.requests.append((self.path, int(code) if str(code).isdigit() else 0))

            def log_message(self, *a):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def chromium(browser, scratch, url, *mode):
    """One headless run in a profile of its own; returns (stdout, console lines)."""
    profile = tempfile.mkdtemp(prefix="profile-", dir=scratch)
    args = [browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
            "--user-data-dir=" + profile, "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-extensions", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
            "--enable-logging=stderr", "--v=0", "--hide-scrollbars",
            "--window-size=%d,%d" % WINDOW, *mode, url]
    run = subprocess.run(args, capture_output=True, text=True, timeout=120, cwd=scratch)
    if run.returncode != 0:
        raise SystemExit("check_page: chromium failed (%d):\n%s" % (run.returncode, run.stderr[-3000:]))
    console = [l for l in run.stderr.splitlines() if ":CONSOLE" in l]
    return run.stdout, console


def polyline_points(html, css_class):
    m = re.search(r'<polyline class="%s"([^>]*)/>' % css_class, html)
    if not m:
        return []
    pts = re.search(r'points="([^"]*)"', m.group(1)).group(1).split()
    return [tuple(float(v) for v in p.split(",")) for p in pts]


def plot_rect(html):
    m = re.search(r'<rect class="plot" x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)"', html)
    return tuple(float(v) for v in m.groups()) if m else None


def near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def line_drawn(png, html):
    """Faults of the chart as drawn: the plot found by its fill, the line's
    points mapped into it, each with the line's colour within two pixels."""
    rect, points = plot_rect(html), polyline_points(html, "balance")
    if not rect or not points:
        return ["the page has no plot or no balance line"]
    image = Image.open(png).convert("RGB")
    px = image.load()
    w, h = image.size
    fill = [(x, y) for y in range(h) for x in range(w) if near(px[x, y], PLOT_FILL, 1)]
    if not fill:
        return ["no plot on the rendered page"]
    left, right = min(x for x, _ in fill), max(x for x, _ in fill)
    top, bottom = min(y for _, y in fill), max(y for _, y in fill)
    sx, sy = (right - left) / rect[2], (bottom - top) / rect[3]
    faults = []
    for (x, y) in points:
        cx, cy = left + (x - rect[0]) * sx, top + (y - rect[1]) * sy
        hit = any(near(px[min(max(int(cx) + dx, 0), w - 1), min(max(int(cy) + dy, 0), h - 1)], LINE_COLOUR, 40)
                  for dx in range(-2, 3) for dy in range(-2, 3))
        if not hit:
            faults.append("no line colour at (%.0f, %.0f) for the point %s" % (cx, cy, (x, y)))
    return faults


def check(browser, scratch, page_name, expected_rows, png_out=None):
    """Every fault found with the page `page_name` of the scratch folder."""
    server = Server(scratch)
    try:
        url = "http://127.0.0.1:%d/%s" % (server.port, page_name)
        png = os.path.join(scratch, page_name + ".png")
        _, console = chromium(browser, scratch, url, "--screenshot=" + png)
        dom, console2 = chromium(browser, scratch, url, "--dump-dom")
    finally:
        server.close()
    faults = ["console: " + l for l in console + console2]
    # The browser asks for a site icon by itself; anything else is the page's.
    faults += ["request %s (%d)" % r for r in server.requests
               if r[0] != "/" + page_name and r[0] != "/favicon.ico"]
    with open(os.path.join(scratch, page_name), encoding="utf-8") as f:
        html = f.read()
    if not os.path.exists(png):
        faults.append("no screenshot")
    else:
        faults += line_drawn(png, html)
        if png_out:
            shutil.copyfile(png, png_out)
    body = re.search(r"<tbody>(.*?)</tbody>", dom, re.S)
    rows = len(re.findall(r"<tr>", body.group(1))) if body else 0
    if rows != expected_rows:
        faults.append("the table has %d rows, not %d" % (rows, expected_rows))
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("vantrell")
    parser.add_argument("--keep-png")
    args = parser.parse_args()
    browser = find_chromium()
    scratch = tempfile.mkdtemp(prefix="vantrell-browser-")
    try:
        run = subprocess.run([args.vantrell, "schedule", *ACCOUNT, "--format", "html", "--output",
                              os.path.join(scratch, "run.html")], capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        csv = subprocess.run([args.vantrell, "schedule", *ACCOUNT, "--format", "csv"], capture_output=True, text=True)
        cycles = len(csv.stdout.splitlines()) - 1

        # The broken page: a script's console error, a stylesheet that is not
        # there, the line drawn white and a row of the table gone.
        with open(os.path.join(scratch, "run.html"), encoding="utf-8") as f:
            good = f.read()
        bad = good.replace("<head>", '<head><link rel="stylesheet" href="missing.css">'
                           '<script>console.error("broken")</script>', 1)
        bad = bad.replace("default-src 'none'", "default-src 'self' 'unsafe-inline'")
        bad = re.sub(r'(<polyline class="balance"[^>]*stroke=")#1f5fbf', r"\1#ffffff", bad)
        bad = re.sub(r"(<tbody>\n)<tr>.*?</tr>\n", r"\1", bad, count=1, flags=re.S)
        with open(os.path.join(scratch, "broken.html"), "w", encoding="utf-8") as f:
            f.write(bad)
        faults = check(browser, scratch, "broken.html", cycles)
        seen = {"console": any(f.startswith("console") and "broken" in f for f in faults),
                "request": any(f.startswith("request /missing.css") for f in faults),
                "line": any(f.startswith("no line colour") for f in faults),
                "rows": any("rows" in f for f in faults)}
        missed = [k for k, v in seen.items() if not v]
        if missed:
            print("check_page: the broken page passed the checks of: " + ", ".join(missed))
            print("\n".join(faults))
            return 1

        faults = check(browser, scratch, "run.html", cycles, args.keep_png)
        if faults:
            print("check_page: run.html:\n  " + "\n  ".join(faults))
            return 1
        print("check_page: %d cycles, the page loaded clean, the line drawn, %d table rows" % (cycles, cycles))
        return 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
