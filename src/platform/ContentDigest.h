#pragma once
// Digests that tell whether bytes changed since they were last seen: BLAKE2b-256, several times faster than
// SHA-256 on a large file. They notice change; they are not made to stand against someone who forges a file.
#include <QByteArray>
#include <QByteArrayList>

// The digest of the bytes, in hex (64 characters).
QByteArray ChangeDigest(const QByteArray& bytes);
// Whether a digest stored on disk is the one of these bytes: a ChangeDigest, or the SHA-256 (hex, of the same
// length) that files of earlier versions hold.
bool MatchesChangeDigest(const QByteArray& bytes, const QByteArray& digest);
// The ChangeDigest of each content, in order: the same bytes given twice are hashed once, the distinct ones on
// several threads.
QByteArrayList ChangeDigests(const QByteArrayList& contents);

// The digest of a file's bytes, given in parts one after the other (never joined in memory): a large file is
// hashed in pieces of a fixed size on several threads and its digest is that of the pieces' digests, so that the
// same bytes give the same digest however they are parted. Kept in memory only, never stored.
QByteArray FileDigest(const QByteArrayList& parts);
QByteArray FileDigest(const QByteArray& bytes);
