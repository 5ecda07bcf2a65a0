"""What the title must say after a given run of clicks: the turn rules of the
game written out again on their own, to check the real one against."""

from game_facts import CARDS

NONE_OPEN, ONE_OPEN, TWO_OPEN, ONE_LEFT = range(4)


class BoardModel:
    def __init__(self, layout):
        self.layout = layout
        self.deal()

    def deal(self):
        self.open = [False] * (CARDS + 1)
        self.done = [False] * (CARDS + 1)
        self.phase = NONE_OPEN
        self.first = None
        self.turns = 0

    def click(self, card):
        if self.done[card]:
            return
        if self.phase == NONE_OPEN and not self.open[card]:
            self.open[card] = True
            self.first = card
            self.phase = ONE_OPEN
        elif self.phase == ONE_OPEN and not self.open[card]:
            self.turns += 1
            self.open[card] = True
            if self.layout[self.first - 1] == self.layout[card - 1]:
                self.done[self.first] = self.done[card] = True
                self.phase = NONE_OPEN
            else:
                self.phase = TWO_OPEN
        elif self.phase in (TWO_OPEN, ONE_LEFT) and self.open[card]:
            self.open[card] = False
            self.phase = ONE_LEFT if self.phase == TWO_OPEN else NONE_OPEN

    def face_up(self):
        return {card for card in range(1, CARDS + 1) if self.open[card]}

    def found(self):
        return {card for card in range(1, CARDS + 1) if self.done[card]}
