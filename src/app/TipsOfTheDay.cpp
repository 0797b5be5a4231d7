/*
 * Supplies the texts of the tips as one list built in code, with no file to read and so no failure
 * to handle. Which tip is shown, and when, is left to the caller.
 */
#include "app/TipsOfTheDay.h"

// Each call builds a new list that belongs to the caller, who may shuffle or shorten it without
// changing what the next call returns. The order is the same at every call. Take the number of
// tips from the list's size, so that a tip can be added or removed here alone.
QStringList TipsOfTheDay()
{
    // The texts are literals laid down at compile time, so building the list converts no
    // characters. They name menus, keys and panels in plain words that nothing ties to the
    // program's own captions: when a caption or a shortcut changes, its tip has to be changed here
    // by hand.
    return {
        QStringLiteral("Drag a component from the Components palette onto the screen to place it."),
        QStringLiteral("Press Esc while placing a component to cancel the placement."),
        QStringLiteral("Select several components to change a property they share in one step in the Object Inspector."),
        QStringLiteral("Every change of a screen can be undone; undo and redo act on the current screen."),
        QStringLiteral("Use layers to keep components apart; a locked layer cannot be edited by mistake."),
        QStringLiteral("Save your own arrangement of the panels with Save Layout and switch between layouts from the Layouts tool bar."),
        QStringLiteral("The Default layout is always there to bring the panels back to their first arrangement."),
        QStringLiteral("Choose a colour theme from the Themes tool bar."),
        QStringLiteral("Hide or show any panel or tool bar from the View menu."),
        QStringLiteral("F11 shows and hides the Object Inspector."),
        QStringLiteral("Generate Code writes the complete project for the compiler of your choice: C, Pascal or Basic."),
        QStringLiteral("Your own code in the events code file is kept when the code is generated again."),
        QStringLiteral("When code merging is on, your edits of generated files are merged into the fresh output."),
        QStringLiteral("The Generated Code panel shows every file of the last generation."),
        QStringLiteral("Start Compiler saves, generates when needed and opens the project in the compiler's IDE."),
        QStringLiteral("Pick the board, the MCU and the display controller in the Project Settings."),
        QStringLiteral("Projects for FT800 family controllers offer gauges, dials, sliders, keys and more."),
        QStringLiteral("Keep images and fonts in external memory to save code memory: choose Externally in the Project Settings."),
        QStringLiteral("The Resource Collection gathers the images and fonts of the project in one place."),
        QStringLiteral("Export a screen as a bitmap to document your design."),
        QStringLiteral("Open a project by dropping its file onto the main window."),
        QStringLiteral("Starting Lumidesk with a project file while it runs opens the project in the running window."),
        QStringLiteral("The Welcome page lists your recent projects; open one with a single click."),
    };
}
