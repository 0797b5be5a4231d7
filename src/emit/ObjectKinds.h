#pragma once
// Object kinds: the number 1..44 (0 none) that selects a generated object's record type, list, type constant
// and routines. Each component class of the kind table has one kind, or a pair whose even number is the
// constant variant kept in code memory (a component with Static_ set). The names of a kind come from its
// component class: the kind name is the class name without "TDgr" ("C" before it for the constant variant).
#include "emit/EmitEnv.h"
#include "emit/ObjectKindSet.h"

#include <QString>

// Names; empty outside 1..44.
QString ObjectKindName(int kind);
QString ObjectTypeName(int kind);
QString ObjectListName(int kind);
// "LMDK_OT_" followed by the kind name in upper case.
QString ObjectTypeConstantName(int kind);

// The longest name over the members of a set; 0 for an empty set.
int MaxTypeNameLength(TObjectKindSet set);
int MaxListNameLength(TObjectKindSet set);
int MaxKindNameLength(TObjectKindSet set);

// Predicates on one kind.
bool IsConstKind(int kind);
bool IsRoundKind(int kind);
bool KindHandlesTouch(int kind);

// Predicates on a set.
bool UsedKindsHandleTouch(TObjectKindSet set);
bool UsedKindsRepaintOnPress(TObjectKindSet set);

// Predicates on the kinds used in the project.
bool UsesTextAlignKinds(const TEmitEnv& env);
bool UsesEveAnimationKinds(const TEmitEnv& env);
