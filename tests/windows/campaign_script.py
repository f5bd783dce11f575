"""The scripted campaign player's answers and their rules, read from the script every edition's player shares."""
import os

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "campaign_answers.tsv")


class CampaignScript:
    """Events in the script's order, and the answer to each for a class, a path and a strong kind."""

    def __init__(self, chosen_class, path, strong_kind=2):
        self.chosen_class, self.path, self.strong_kind = chosen_class, path, strong_kind
        self.opponent_kind = 0
        self.events = []  # (name, answer, text)
        self.rules = {}  # an answer and its choices
        with open(SCRIPT, encoding="utf-8") as script:
            for line in script:
                if line.startswith("#") or not line.strip():
                    continue
                name, answer, text = line.rstrip("\n").split("\t")
                if name == "rule":
                    self.rules[answer] = text
                else:
                    self.events.append((name, answer, text.rstrip()))

    def texts(self):
        return [text for _, _, text in self.events]

    def react(self, event):
        """The keys that answer the event (with Enter where a number is typed), or None when it is over."""
        _, answer, _ = self.events[event]
        if answer.startswith("kind="):
            self.opponent_kind = int(answer[len("kind="):])
            return ""
        if answer == "any-key":
            return " "
        if answer == "done":
            return None
        return f"{self.number(answer)}\r"

    def number(self, answer):
        """The first of the rule's choices whose condition holds."""
        for choice in self.rules[answer].split(", "):
            value, _, condition = choice.partition(" if ")
            if not condition or self.holds(condition):
                return self.value_of(value)
        raise ValueError(f"no choice holds for {answer}")

    def value_of(self, value):
        name, _, added = value.partition("+")
        known = {"class": self.chosen_class, "path": self.path, "strong": self.strong_kind,
                 "next": self.strong_kind % 3 + 1, "opponent": self.opponent_kind}
        return known[name] + int(added or 0)

    def holds(self, condition):
        first, equals, second = condition.partition("=")
        return self.value_of(first) == self.value_of(second) if equals else self.value_of(first) != 0

    def is_report(self, event):
        return self.events[event][1].startswith("kind=")
