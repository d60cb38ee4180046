#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>

// Reading-ease scores of a text: Flesch for English, Fernández-Huerta for
// Spanish (in its corrected form, 206.84 − 60 × syllables per word − 1.02 ×
// words per sentence). Sentences end at . ! ? or a line's end, so a heading or
// a list line is a sentence of its own. Syllables are counted by rule: close
// enough for a score, not a dictionary.
namespace fennick::test {

struct ReadingEase {
    double score = 0;
    int sentences = 0;
    int words = 0;
    int syllables = 0;
    int longestSentence = 0; // in words
};

namespace readability_detail {

inline bool isDigits(const QString &w)
{
    return !w.isEmpty() && std::all_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); });
}

inline int englishSyllables(QString w)
{
    w = w.toLower();
    w.remove(QRegularExpression(QStringLiteral("[^a-z]")));
    if (w.isEmpty())
        return 1;
    static const QString vowels = QStringLiteral("aeiouy");
    int count = 0;
    bool previousVowel = false;
    for (QChar c : w) {
        const bool vowel = vowels.contains(c);
        if (vowel && !previousVowel)
            ++count;
        previousVowel = vowel;
    }
    const auto consonantAt = [&](qsizetype i) { return i >= 0 && !vowels.contains(w[i]); };
    const qsizetype n = w.size();
    if (count > 1 && w.endsWith(u'e') && !(w.endsWith(QStringLiteral("le")) && consonantAt(n - 3)))
        --count; // a silent e
    else if (count > 1 && w.endsWith(QStringLiteral("ed")) && consonantAt(n - 3) && w[n - 3] != u't' &&
             w[n - 3] != u'd')
        --count; // "watched"
    else if (count > 1 && w.endsWith(QStringLiteral("es")) && consonantAt(n - 3) &&
             !QStringLiteral("sxzhcg").contains(w[n - 3]))
        --count; // "times"
    return std::max(1, count);
}

inline int spanishSyllables(QString w)
{
    w = w.toLower();
    static const QString strong = QStringLiteral("aeoáéíóú");
    static const QString weak = QStringLiteral("iuü");
    int count = 0;
    QChar previous;
    bool previousVowel = false;
    for (qsizetype i = 0; i < w.size(); ++i) {
        const QChar c = w[i];
        // The u of que, qui, gue, gui is not sounded.
        const bool silentU = c == u'u' && i > 0 && (w[i - 1] == u'q' || w[i - 1] == u'g') && i + 1 < w.size() &&
                             (w[i + 1] == u'e' || w[i + 1] == u'i' || w[i + 1] == u'é' || w[i + 1] == u'í');
        const bool yVowel = c == u'y' && (i + 1 == w.size() || !(strong + weak).contains(w[i + 1]));
        const bool vowel = !silentU && (strong.contains(c) || weak.contains(c) || yVowel);
        if (vowel) {
            if (!previousVowel)
                ++count;
            else if (strong.contains(c) && strong.contains(previous))
                ++count; // two strong vowels: two syllables
        }
        previousVowel = vowel;
        previous = c;
    }
    return std::max(1, count);
}

inline ReadingEase measure(const QString &text, bool spanish)
{
    ReadingEase r;
    // "9:58 a. m." is one time of day, not the end of a sentence.
    static const QRegularExpression meridiem(QStringLiteral("\\b([ap])\\. m\\."));
    const QString plain = QString(text).replace(meridiem, QStringLiteral("\\1m"));
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?]+(\\s|$)|\\n"));
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}][\\p{L}\\p{N}'’-]*"));
    for (const QString &sentence : plain.split(sentenceEnd, Qt::SkipEmptyParts)) {
        int words = 0;
        for (auto it = word.globalMatch(sentence); it.hasNext();) {
            const QString w = it.next().captured();
            ++words;
            // A number reads as a word or two ("nine", "sixty").
            r.syllables += isDigits(w) ? 2 : spanish ? spanishSyllables(w) : englishSyllables(w);
        }
        if (words == 0)
            continue;
        ++r.sentences;
        r.words += words;
        r.longestSentence = std::max(r.longestSentence, words);
    }
    if (r.words == 0)
        return r;
    const double wordsPerSentence = double(r.words) / r.sentences;
    const double syllablesPerWord = double(r.syllables) / r.words;
    r.score = spanish ? 206.84 - 60.0 * syllablesPerWord - 1.02 * wordsPerSentence
                      : 206.835 - 84.6 * syllablesPerWord - 1.015 * wordsPerSentence;
    return r;
}

} // namespace readability_detail

inline ReadingEase fleschReadingEase(const QString &english) { return readability_detail::measure(english, false); }
inline ReadingEase fernandezHuerta(const QString &spanish) { return readability_detail::measure(spanish, true); }

} // namespace fennick::test
