"""Three pages play one room by their links, a spectator watches, a page
reloads, and one page plays a hot-seat room alone. The host that started the
server checks each room's recording against the room afterwards, from the
rooms this script reports on its last line."""

import re
import sys
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from pages import Failure, Page, report, wait_until


def cents(text):
    digits = re.sub(r"\D", "", text or "")
    return int(digits) if digits else -1


def fragment(url):
    return dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(url).fragment))


def create(page, base, seats, level="35"):
    """Fills the lobby (seats: (kind, name, personality)) and creates the room."""
    page.driver.get(base + "/")
    wait_until("the lobby", lambda: page.driver.find_elements(By.ID, "create"))
    for i, (kind, name, personality) in enumerate(seats, start=1):
        Select(page.driver.find_element(By.ID, f"seat-{i}-kind")).select_by_value(kind)
        box = page.driver.find_element(By.ID, f"seat-{i}-name")
        if box.is_displayed() and box.is_enabled():
            box.clear()
            if name:
                box.send_keys(name)
        if personality:
            Select(page.driver.find_element(By.ID, f"seat-{i}-personality")).select_by_visible_text(personality)
    Select(page.driver.find_element(By.ID, "level")).select_by_value(level)
    page.driver.find_element(By.ID, "create").click()
    wait_until("the room made", lambda: page.driver.find_element(By.ID, "lobby-created").is_displayed()
               or page.driver.find_element(By.ID, "lobby-error").text)
    error = page.driver.find_element(By.ID, "lobby-error").text
    if error:
        raise Failure(f"the lobby refused: {error}")
    links = {int(e.get_attribute("data-seat")): e.text.strip()
             for e in page.driver.find_elements(By.CSS_SELECTOR, ".invite-link")}
    spectator = page.driver.find_element(By.ID, "spectator-link").text.strip()
    return links, spectator


def play_here(page):
    page.driver.find_element(By.ID, "play-here").click()
    page.wait_ready()


def same_everywhere(pages, form, control):
    """Waits until every page shows the same text in a control; returns it."""
    def agreed():
        seen = {p.shown(form, control) for p in pages}
        return seen.pop() if len(seen) == 1 else None
    return wait_until(f"{form}.{control} alike on every page", agreed)


def _quietly(attempt):
    """An attempt that may time out, as a false value."""
    try:
        return attempt()
    except Failure:
        return False


def check(condition, what):
    if not condition:
        raise Failure(what)


def three_pages(base, rooms):
    ana, bruna, carla, watcher = (Page(n) for n in ("ana", "bruna", "carla", "spectator"))
    pages = [ana, bruna, carla]
    try:
        links, spectator = create(ana, base, [("aqui", "Ana", ""), ("convidado", "Bruna", ""),
                                              ("convidado", "Carla", "")])
        check(sorted(links) == [2, 3], f"invitation links for seats 2 and 3: {links}")
        play_here(ana)
        bruna.open(links[2])
        carla.open(links[3])
        watcher.open(spectator)
        room = fragment(links[2])["room"]
        rooms.append({"room": room, "token": fragment(links[2])["seat"]})
        check(watcher.driver.find_element(By.ID, "spectator-mark").is_displayed(), "the spectator's mark")
        check([s["name"] for s in ana.table()["seats"]] == ["Ana", "Bruna", "Carla"], "the table's names")

        # A question for Ana (no one leads yet, so closing asks first): the others see it
        # and may not answer.
        ana.click("Form1", "Image2")
        wait_until("the question on every page", lambda: all(p.driver.find_elements(By.ID, "box") and
                                                             p.driver.find_element(By.ID, "box").is_displayed()
                                                             for p in pages))
        check(not bruna.driver.find_elements(By.CSS_SELECTOR, '#box [data-answer="yes"]'),
              "only the asked seat has the box's buttons")
        ana.answer("no")
        wait_until("the question gone", lambda: not any(p.driver.find_element(By.ID, "box").is_displayed()
                                                        for p in pages if p.driver.find_elements(By.ID, "box")))

        # A purchase by hovering, clicking and typing.
        wallet = cents(ana.shown("Form1", "CarteiRa1"))
        ana.hover("Form1", "Label12(2)")
        ana.click("Form1", "Command4")
        wait_until("the purchase dialog", lambda: "OPCompRa" in ana.forms())
        ana.type("OPCompRa", "Text1", "120")
        ana.settle()
        ana.click("OPCompRa", "Command2")
        ana.settle()
        wait_until("the dialog closed", lambda: ana.forms() == ["Form1"])
        check(cents(same_everywhere(pages + [watcher], "Form1", "CarteiRa1")) < wallet, "Ana paid for the lot")

        # Bruna takes the floor on the idle board; Ana is refused while the bank is open.
        bruna.click("Form1", "Label28")
        wait_until("the bank on every page", lambda: all("BKorVal" in p.forms() for p in pages))
        ana.click("BKorVal", "Command6")
        ana.settle()
        check(ana.refusal() == "Bruna está jogando.", f"Ana refused: {ana.refusal()!r}")
        # A CreDinheiro loan through the bank's dialogs.
        loaned = cents(bruna.shown("Form1", "CarteiRa2"))
        bruna.click("BKorVal", "Command6")
        bruna.hover("BKorVal", "Label7(1)")
        bruna.click("BKorVal", "Command8")
        bruna.type("BKorVal", "Text1", "10000")
        bruna.settle()
        bruna.click("BKorVal", "Command9")
        bruna.settle()
        wait_until("the bank closed", lambda: all(p.forms() == ["Form1"] for p in pages))
        check(cents(same_everywhere(pages, "Form1", "CarteiRa2")) > loaned, "Bruna got the loan")

        # Agreed pregões, each followed by an auction with bids from two pages at once.
        for round_ in range(3):
            number = cents(same_everywhere(pages, "Form1", "Label17"))
            ana.click("Form1", "Command7")
            ana.settle()
            wait_until("Ana's request on the table", lambda: bruna.table()["seats"][0]["asked"])
            bruna.keys("p")
            carla.keys(Keys.ADD)
            wait_until(f"pregão {number + 1}", lambda: all(cents(p.shown("Form1", "Label17")) == number + 1
                                                           for p in pages + [watcher]))
            if round_ == 0:
                price = cents(same_everywhere(pages, "Form1", "Label20"))
                ana.keys("a")
                bruna.click("Form1", "Command11")
                ana.settle()
                bruna.settle()
                wait_until("two bids", lambda: cents(ana.shown("Form1", "Label20")) == price + 2 * 100 * 100)
            else:
                carla.keys("l")  # a bid leaves the countdown short
                carla.settle()
            # The countdown runs out on the room's own clock.
            wait_until("the auction's end", lambda: all(p.shown("Form1", "Label8") in ("0", "") for p in pages),
                       seconds=40)

        # A page reloads and gets its seat back.
        bruna.driver.refresh()
        bruna.wait_ready()
        check(bruna.js("return window.korvalPage.seats") == [2], "Bruna's seat after a reload")
        wait_until("Bruna connected again", lambda: ana.table()["seats"][1]["connected"])
        for control in ("CarteiRa1", "CarteiRa2", "CarteiRa3", "Label17"):
            same_everywhere(pages + [watcher], "Form1", control)
        # The spectator's page plays nothing: a click there sends nothing.
        check(watcher.js("return window.korvalPage.seats") == [0], "the spectator holds the watchers' place")
        number = cents(ana.shown("Form1", "Label17"))
        watcher.click("Form1", "Command7")
        check(watcher.js("return window.korvalPage.pending()") == 0, "the spectator sent nothing")
        check(not ana.table()["seats"][0]["asked"] and cents(ana.shown("Form1", "Label17")) == number,
              "the spectator's click asked for nothing")
        for p in pages + [watcher]:
            errors = p.errors()
            check(not errors, f"{p.name}: page errors {errors}")
    finally:
        for p in pages + [watcher]:
            p.close()


def hot_seat(base, rooms):
    page = Page("hot-seat")
    try:
        create(page, base, [("aqui", "Ana", ""), ("aqui", "Bruna", ""), ("computador", "", "Cauteloso")])
        play_here(page)
        check(page.js("return window.korvalPage.seats") == [1, 2], "both seats in one tab")
        tokens = fragment(page.driver.current_url)
        rooms.append({"room": tokens["room"], "token": tokens["seat"].split(",")[0]})
        # The computer seat plays its turn first ("Cauteloso está jogando."
        # meanwhile); then Bruna's button gives her the floor.
        def bruna_takes_the_floor():
            page.click("Form1", "CJoG2")
            page.settle()
            return wait_until("the floor", lambda: page.table()["floor"] == 2, seconds=1)
        wait_until("Bruna holding the floor", lambda: _quietly(bruna_takes_the_floor))
        number = cents(page.shown("Form1", "Label17"))
        page.click("Form1", "Command7")
        wait_until("the pregão at once", lambda: cents(page.shown("Form1", "Label17")) == number + 1)
        # F1 opens the manual at the board's section in a tab of its own.
        page.keys(Keys.F1)
        wait_until("the manual's tab", lambda: len(page.driver.window_handles) == 2)
        page.driver.switch_to.window(page.driver.window_handles[-1])
        wait_until("the manual", lambda: "/help/" in page.driver.current_url and
                   page.driver.find_elements(By.TAG_NAME, "h1"))
        page.driver.switch_to.window(page.driver.window_handles[0])
        errors = page.errors()
        check(not errors, f"page errors {errors}")
    finally:
        page.close()


def main():
    base = sys.argv[1].rstrip("/")
    rooms = []
    result = {"rooms": rooms, "failure": ""}
    try:
        three_pages(base, rooms)
        hot_seat(base, rooms)
    except Exception as error:  # reported to the host, which fails the test with it
        result["failure"] = f"{type(error).__name__}: {error}"
    report(result)
    return 1 if result["failure"] else 0


if __name__ == "__main__":
    sys.exit(main())
