#include "EveDemo_objects.h"
#include "EveDemo_resources.h"

//--------------------- User code ---------------------//
//----------------- End of User code ------------------//

// Event Handlers

// Start: the status line says so.
void StartButtonClick() {
  strcpy(StatusLabel_Caption, "Run");
  DrawScreen(HomeScreenID);
}

// Menu: on to the settings screen.
void MenuButtonPress() {
  DrawScreen(SettingsScreenID);
}

// A press on the settings screen sets the status back.
void SettingsPress() {
  strcpy(StatusLabel_Caption, "Ready");
}

// Back: home again.
void BackButtonClick() {
  DrawScreen(HomeScreenID);
}
