#pragma once
// Named panel layouts: one file per layout in the folder "Layouts" of the program folder holding the main
// window's saved arrangement; "Default" is the system layout, never written or deleted by these commands.
// The store keeps the layout box's list and text; the window hands over and applies the arrangement bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TLayoutStore {
public:
    // folder: the program folder (the layouts live in its "Layouts" folder).
    explicit TLayoutStore(QString programFolder);

    QStringList Names; // the layout box's items
    QString Text;      // the layout box's text (the layout acted on)

    static bool IsDefault(const QString& name);
    // A name that may become a file name: not empty, no separators, no "..".
    static bool IsSafeName(const QString& name);
    QString Folder() const;
    QString FileOf(const QString& name) const;

    // Fills the list from "Layouts/*.dat" and selects lastLayout when listed, else "Default" when listed.
    void LoadList(const QString& lastLayout);

    // Save Layout: refuses "Default", asks before overwriting, writes the file; true when written.
    bool Save(const QByteArray& state);
    // Set Layout: hands the arrangement of the layout named in Text to apply (false: the arrangement was not
    // taken). A missing file changes nothing and says nothing; a file that cannot be read or applied is
    // reported. True when the layout was applied.
    bool Load(const std::function<bool(const QByteArray&)>& apply);
    // Remove Layout: refuses "Default", asks, deletes the file and selects the first remaining entry.
    bool Remove();
    // On closing: writes the current layout when it is not "Default"; a failure is reported, never fatal.
    bool SaveOnClose(const QByteArray& state);

    // Told the name of the last applied or saved layout ("LastLayout").
    std::function<void(const QString&)> OnLastLayout;

private:
    bool WriteLayout(const QString& name, const QByteArray& state, QString* error);
    void ReportFailure(const QString& verb, const QString& name);
    void RefuseSystemLayout();
    // False for "Default" (refused) and where the user does not confirm changing an existing layout; verb is
    // the capitalised action ("Overwrite", "Delete").
    bool ConfirmChange(const QString& name, const QString& verb, const QString& detail);
    QString FProgramFolder;
};
