#pragma once

#include "domain/results/results.h"

#include <QList>
#include <QString>

namespace fennick::results {

// One page for the student's family: what was watched and seen, in short
// sentences and everyday words. No method names, no decimals, no notes, and
// nothing about any other child.
struct FamilySummary {
    // A behaviour named before what is said of it ("Out of seat: We saw it…");
    // `lead` empty: a sentence of its own.
    struct Item {
        QString lead;
        QString text;
        bool bullet = false; // one of a list of behaviours
    };
    struct Section {
        QString heading;
        QList<Item> items;
    };
    QString title;
    QString student; // the plan's name, else its initials; empty when neither
    QList<Section> sections;

    // The same content as plain text, for the clipboard and a .txt file.
    QString plainText() const;
};

FamilySummary buildFamilySummary(const Results &r, const language::Texts &lang = {});

// "about 1 in 7", "3 in 4": a share of marked blocks in words, the nearest
// simple fraction (1 in m up to one half; above it a in 2, 3, 4, 5, 6 or 10).
QString shareInWords(qsizetype marked, qsizetype total, const language::Texts &lang = {});

} // namespace fennick::results
