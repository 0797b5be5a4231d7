#pragma once
// Reading the program's XML files (boards, catalogue, device files). External entities are never resolved.
#include <QDomDocument>
#include <QString>

// Parses a file into a document; false with a message (file and line) when it cannot be read or is ill-formed.
// A file nested deeper than maxDepth elements is refused before it is parsed.
bool ParseXmlFile(const QString& path, QDomDocument& document, QString* error = nullptr, int maxDepth = 256);
// The same for a file's bytes already read; the path only names the file in the message.
bool ParseXmlBytes(const QByteArray& bytes, const QString& path, QDomDocument& document, QString* error = nullptr,
                   int maxDepth = 256);
