#pragma once
// The fields of the project settings form, by page and group, in the order the pages show them, with their
// captions, entries and defaults.
#include "project_settings/ProjectSettingsForm.h"

// Builds every field of the project settings form into an empty form.
void BuildProjectSettingsFields(TProjectSettingsForm& form);

// The label field that names a field on its page (its own label, which the rules caption, enable and show
// apart from the field); empty for a field without one.
QString OwnLabelField(const QString& field);

// The compiler entries offered before a board is chosen or a project is read.
QStringList InitialCompilerNames();

// The touch controller information texts of the "General" page.
QString DefaultTouchInfoText();
QString Stmpe610TouchInfoText();
QString Tsc2006TouchInfoText();
