#pragma once

#include "BoardView.h"
#include "Cards.h"

#include <QStringList>

#include <utility>

// A board view that writes down every call, in order, so a test can check
// what the board asked of the screen and when.
class TRecordingView : public TBoardView
{
public:
    QStringList Calls;

    // Returns the calls made since the last Take and forgets them.
    QStringList Take() { return std::exchange(Calls, {}); }

    void NewCardImages() override { Calls << QStringLiteral("new"); }
    void DrawCardFaces(const TPerCard& cardPair) override
    {
        QStringList faces;
        for (int card = 1; card <= CardCount; ++card) {
            faces << QString::number(cardPair[card]);
        }
        Calls << QStringLiteral("draw ") + faces.join(QLatin1Char(','));
    }
    void ShowBack(int card) override { Calls << QStringLiteral("back %1").arg(card); }
    void ShowFace(int card) override { Calls << QStringLiteral("face %1").arg(card); }
    void Addpaint(int a, int b) override
    {
        Calls << QStringLiteral("addpaint %1 %2").arg(a).arg(b);
    }
    void SetCaption(const std::string& text) override
    {
        Calls << QStringLiteral("caption ") + QString::fromStdString(text);
    }
};
