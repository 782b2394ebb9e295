# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The widgets of the X session's programs as a screen reader finds them on
the accessibility bus (a11y.py), and clicks on them."""

from x_harness import HarnessError


class AccessibilityOfWidgets:
    """The accessibility part of XSession (see xsession.py)."""

    def accessibility(self):
        """The AT-SPI reader (a11y.Accessibility) of this session."""
        if not self.use_a11y:
            raise HarnessError("XSession(accessibility=True) is needed to read widgets")
        if self._a11y is None:
            from a11y import Accessibility
            self._a11y = Accessibility(self.bus_address, self.timeout)
        return self._a11y

    def click_node(self, node, button=1):
        """Clicks the middle of a widget found on the accessibility bus."""
        x, y, w, h = node.extents()
        self.click(x + w // 2, y + h // 2, button)
