"""Draws each form, as its constructor builds it, on the page at each scale
(the page's layout view: #layout=NAME&scale=S) and writes the page's picture,
where the form's inside stands on it ("(form)") and each shown control's box
in that inside, beside the window's."""

import json
import os
import sys

from pages import Page, wait_until

BOXES = """
const inside = document.querySelector('[data-form-inside="' + arguments[0] + '"]');
const origin = inside.getBoundingClientRect();
const boxes = {'(form)': [Math.round(origin.left), Math.round(origin.top),
                          Math.round(origin.width), Math.round(origin.height)]};
for (const e of document.querySelectorAll('[data-form="' + arguments[0] + '"][data-control]')) {
  const r = e.getBoundingClientRect();
  if (r.width === 0 && r.height === 0) continue;
  if (getComputedStyle(e).visibility === 'hidden' || e.closest('[hidden]')) continue;
  boxes[e.dataset.control] = [Math.round(r.left - origin.left), Math.round(r.top - origin.top),
                              Math.round(r.width), Math.round(r.height)];
}
return boxes;
"""


def main():
    base, out = sys.argv[1].rstrip("/"), sys.argv[2]
    split = sys.argv.index("--")
    scales, names = sys.argv[3:split], sys.argv[split + 1:]
    page = Page("forms", 2600, 1900)
    try:
        for scale in scales:
            for name in names:
                page.driver.get(f"{base}/#layout={name}&scale={scale}&n={scale}")
                page.driver.refresh()
                wait_until(f"{name} at {scale}", lambda: page.js(
                    "return !!(window.korvalPage && window.korvalPage.ready &&"
                    " document.querySelector('[data-form-inside=\"' + arguments[0] + '\"]'))", name))
                stem = os.path.join(out, f"page-{name}@{scale}")
                # The whole page: the host cuts the form's inside out of it
                # (an element's own picture ignores the stage's scale).
                page.driver.save_screenshot(stem + ".full.png")
                with open(stem + ".json", "w") as f:
                    json.dump(page.js(BOXES, name), f)
    finally:
        page.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
