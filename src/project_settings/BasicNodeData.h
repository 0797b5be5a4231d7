#pragma once
// The payload of one node of a page tree (the settings window's): its caption, three values given at
// creation, a flag that starts cleared, and an optional object owned by the node.
#include <QObject>
#include <QString>
#include <memory>

class TBasicNodeData {
public:
    TBasicNodeData(const QString& name, int value1, int value2, int value3)
        : Name(name)
        , Value1(value1)
        , Value2(value2)
        , Value3(value3)
    {
    }

    QString Name;
    int Value1;
    int Value2;
    int Value3;
    bool Flag = false;
    std::unique_ptr<QObject> Data; // freed with the node when set
};
