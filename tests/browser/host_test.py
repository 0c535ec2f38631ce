"""A page plays the invited seat of a game the desktop game hosts: its board
drawn and a pregão asked for; the host's window closes (the page says "O
anfitrião encerrou o jogo" and keeps trying); the host opens the game again
and the page is back in its seat by itself. The host reads the lines this
script prints: READY once the page plays, GONE once it has told of the host's
close, and the report on the last line."""

import sys

from pages import Failure, Page, report, wait_until


def banner(page):
    return page.js("const e = document.getElementById('host-gone');"
                   "return e && !e.hidden ? e.textContent : '';")


def main():
    link = sys.argv[1]
    page = Page("Bruna")
    result = {}
    try:
        page.open(link)
        wait_until("Bruna's seat", lambda: (page.table() or {}).get("seats", [{}, {}])[1].get("connected"))
        before = page.shown("Form1", "Label17")
        page.click("Form1", "Command7")
        page.settle()
        wait_until("Bruna's request on the table", lambda: page.table()["seats"][1]["asked"])
        print("READY", flush=True)
        wait_until("the host's close told", lambda: "O anfitrião encerrou o jogo" in banner(page), 30)
        print("GONE", flush=True)
        # The host opens the game again: the page comes back by itself.
        wait_until("the page back in its seat", lambda: not banner(page) and page.js(
            "return window.korvalPage.ready") and page.table()["seats"][1]["connected"], 60)
        page.settle()
        result = {"before": before, "counter": page.shown("Form1", "Label17"),
                  "money": page.shown("Form1", "CarteiRa2"),
                  # The tries while the host was away are refused, as they should be.
                  "errors": [e for e in page.errors() if "ERR_CONNECTION_REFUSED" not in e]}
    except Failure as failure:
        result = {"failure": str(failure)}
    finally:
        page.close()
    report(result)


if __name__ == "__main__":
    main()
