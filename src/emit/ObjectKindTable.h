#pragma once
// The object kinds as the component kind table gives them: each component class with its ordinary kind and,
// for the classes with a constant variant, its constant kind.
#include <QString>

struct TObjectKindInfo {
    QString ClassName;     // the component class ("TDgrButton")
    bool Constant = false; // the constant variant of its class
};

// The kind 1..44; null for any other number.
const TObjectKindInfo* ObjectKindInfo(int kind);

struct TClassKinds {
    int Ordinary = 0; // 0: the class has no kind
    int Constant = 0; // 0: the class has no constant variant
};
TClassKinds ClassObjectKinds(const QString& className);
