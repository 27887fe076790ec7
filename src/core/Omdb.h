#pragma once

#include "TextCase.h"
#include <QJsonObject>

#include <QString>

namespace Cinvara {

// True for "tt" followed by digits only, at most 10 characters in all, case ignored; "tt" alone too.
bool isImdbId(const QString& text);

// Search words for an address: each blank becomes "+", and the characters that would change the
// address's meaning ("&", "#", "+", "%", "=", "?"), other characters not allowed in an address, and
// every character outside ASCII (as UTF-8) are percent-encoded.
QString encodeSearchWords(const QString& text);

// base + "/?i=" (an IMDb ID) or "/?t=" (a title) + the encoded text + "&y=&plot=full&r=json", and
// "&apikey=" + key at the very end when a key is set.
QString omdbQueryAddress(const QString& base, const QString& text, const QString& apiKey);

// The same address asking for an IMDb ID whatever its form (the online title update reads the ID from
// a record, where it may be longer or odder than a typed one).
QString omdbIdQueryAddress(const QString& base, const QString& imdbId, const QString& apiKey);

// Every character outside 7-bit ASCII becomes one ASCII character: its unaccented letter where it
// has one, "?" otherwise.
QString reduceToAscii(const QString& text);

// The lookup service's answer, read once. Each field reads as text, reduced to ASCII; an absent
// field, or any field of an answer that is not a JSON object, reads as empty text.
class OmdbAnswer
{
public:
    static OmdbAnswer fromText(const QString& bodyText);

    bool isObject() const { return m_isObject; }
    QString field(const QString& key) const;
    // "True" exactly when the service found the title.
    bool found() const;
    // The service's own reason when it did not answer with a title ("Movie not found!", "Invalid API
    // key!", ...); empty when there is none.
    QString serviceError() const;

private:
    QJsonObject m_object;
    bool m_isObject = false;
};

} // namespace Cinvara
