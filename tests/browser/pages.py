"""Pages of the game in Debian's Chromium, driven by Selenium: opening a
link, waiting for the room's answers, and acting on the controls the page
draws (each control's element carries data-form and data-control)."""

import json
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
WAIT_S = 20  # the longest any one wait may take; a test never sleeps for a set time


class Failure(Exception):
    pass


def wait_until(what, check, seconds=WAIT_S):
    """Polls `check` until it gives a true value, for at most `seconds`."""
    end = time.monotonic() + seconds
    last = None
    while time.monotonic() < end:
        try:
            last = check()
            if last:
                return last
        except WebDriverException as error:
            last = error
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what} (last: {last!r})")


class Page:
    def __init__(self, name, width=1280, height=800):
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                    f"--window-size={width},{height}", "--autoplay-policy=no-user-gesture-required",
                    "--mute-audio", "--disable-background-timer-throttling",
                    "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows"):
            options.add_argument(arg)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.name = name
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)

    def close(self):
        try:
            self.driver.quit()
        except WebDriverException:
            pass

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def errors(self):
        """The page's own errors from the browser's console (not the icon a
        browser asks every page for on its own)."""
        return [e["message"] for e in self.driver.get_log("browser")
                if e.get("level") == "SEVERE" and "/favicon.ico" not in e["message"]]

    # -- the room --------------------------------------------------------
    def open(self, url):
        self.driver.get(url)
        self.wait_ready()

    def wait_ready(self):
        wait_until(f"{self.name}: the board", lambda: self.js(
            "return !!(window.korvalPage && window.korvalPage.ready)"))

    def settle(self):
        """Every event this page sent has had its answer."""
        wait_until(f"{self.name}: answers", lambda: self.js(
            "return window.korvalPage.ready && window.korvalPage.pending() === 0"))

    def table(self):
        return self.js("return window.korvalPage.table")

    def refusal(self):
        return self.js("return window.korvalPage.lastRefusal")

    def forms(self):
        """The open forms' names, bottom to top, as the page draws them."""
        return self.js("return Array.from(document.querySelectorAll('[data-form]:not([data-control])'))"
                       ".map(e => e.dataset.form)")

    def control(self, form, control):
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-form="{form}"][data-control="{control}"]')

    def shown(self, form, control):
        """What a control shows: an input's value, anything else's text."""
        return self.js("const e = document.querySelector(arguments[0]);"
                       "if (!e) return null;"
                       "return ('value' in e && e.tagName !== 'BUTTON') ? e.value : e.textContent;",
                       f'[data-form="{form}"][data-control="{control}"]')

    def click(self, form, control):
        self.control(form, control).click()

    def hover(self, form, control):
        ActionChains(self.driver).move_to_element(self.control(form, control)).perform()

    def type(self, form, control, text):
        box = self.control(form, control)
        box.click()
        box.send_keys(text)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def answer(self, button):
        self.driver.find_element(By.CSS_SELECTOR, f'#box [data-answer="{button}"]').click()

    def shot(self, path):
        self.driver.save_screenshot(path)


def report(result):
    """The last line a test script prints: what the host checks after it."""
    print(json.dumps(result), flush=True)
