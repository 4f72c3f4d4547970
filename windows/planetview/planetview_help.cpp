// The Planetview's help balloons: a right press on a button, the gauge or a
// selector explains it.
#include "platform/widgets/widget.h"
#include "platform/windows/window.h"
#include "windows/planetview/influence_panel.h"
#include "windows/planetview/planetview.h"
#include "windows/shared/window_parts.h"

namespace {

// The width handed to ButtonBalloon for every balloon.
enum { HelpWidth = 120 };

// Keyed by control id. Besides the button ids named in planetview.h, it also answers for the
// amount control (1033), the seven virtue/sin selectors (1040 to 1046) and the ten tenet buttons
// (1060 to 1069).
const struct {
    int id;
    const char* text;
} kHelp[] = {
    {1000, "This button toggles the Planetview to display POPULATION data.  You use it to get an overview of the "
           "POPULATION density."},
    {1001, "This button toggles the Planetview to display TECHNOLOGY data.  You use it to get an overview of the "
           "TECHNOLOGY LEVEL and to influence a SCIENTIST."},
    {1002, "This button toggles the Planetview to display SIN data.  You use it to get an overview of the VIRTUE/SIN "
           "LEVELS and to influence an ARTIST."},
    {1005, "This button CLOSES the window."},
    {1006, "This button toggles the Planetview to display TENET data.  You use it to get an overview of the TENET "
           "levels and to influence a FAMOUS PERSON."},
    {1020, "This button ROTATES the planet UP."},
    {1021, "This button ROTATES the planet DOWN."},
    {1022, "This button ROTATES the planet LEFT."},
    {1023, "This button ROTATES the planet RIGHT."},
    {1024, "This button STOPS the rotation of the planet."},
    {1033, "This control sets the AMOUNT of divine influence wielded."},
    {1034, "This button WIELDS influence on the current sector."},
    {1040, "This control determines whether you wield influence towards CONTENTMENT, ENVY, or neither."},
    {1041, "This control determines whether you wield influence towards CHARITY, AVARICE, or neither."},
    {1042, "This control determines whether you wield influence towards TEMPERANCE, GLUTTONY, or neither."},
    {1043, "This control determines whether you wield influence towards DILIGENCE, SLOTH, or neither."},
    {1044, "This control determines whether you wield influence towards CHASTITY, LUST, or neither."},
    {1045, "This control determines whether you wield influence towards PEACE, WRATH, or neither."},
    {1046, "This control determines whether you wield influence towards HUMILITY, PRIDE, or neither."},
    {1060, "This button increases the belief in AAAAism.  AAAAists believe in an VANTREL."},
    {1061, "This button increases the belief in NAAAism.  NAAAists believe in NO VANTREL."},
    {1062, "This button increases the belief in OCRAism.  OCRAists believe all souls go ONLY TO HEAVEN"},
    {1063, "This button increases the belief in HAHAism.  HAHAists believe all souls go to both HEAVEN AND HELL ."},
    {1064, "This button increases the belief in OPRAism.  OPRAists believe all souls go ONLY TO HELL."},
    {1065, "This button increases the belief in HOHOism.  HOHOists believe all souls go to HEAVEN OR HELL."},
    {1066, "This button increases the belief in SUSAism.  SUSAists believe in a SINGLE vantrel experience."},
    {1067, "This button increases the belief in RALFism.  RALFists believe in REINCARNATION."},
    {1068, "This button increases the belief in SUMAism.  SUMAists believe in MULTIPLE vantrel experiences."},
    {1069, "This button increases the belief in ALFism.  ALFists believe in NO REINCARNATION."},
};

}  // namespace

const char* PlanetviewHelpText(int id, int collapsed) {
    // Id 1 is the collapse button. Its text depends on whether the window is collapsed now.
    if (id == 1) return collapsed ? "This button MAXIMIZES the window" : "This button MINIMIZES the window";
    // A linear search that returns the first entry with a matching id.
    for (const auto& h : kHelp) {
        if (h.id == id) return h.text;
    }
    // Unknown ids get this fallback text, so the result is never null.
    return "I have no idea what this button does.";
}

void PlanetviewShowHelp(Window* control) {
    // A null control shows no balloon.
    if (control == nullptr) return;
    // A gauge keeps its id in its record; a button is a widget.
    const GaugeRecord* gauge = GaugeOf(control);
    // The gauge lookup comes first, because a gauge's id is kept in its own record rather than
    // read as a widget id.
    const int id = gauge != nullptr ? int(gauge->id) : int(WgGetId(control));
    // Collapsed means the Planetview window itself is minimised, not the clicked control. Without
    // a window it counts as expanded.
    const int collapsed = PlanetviewData.window != nullptr && WnIsMinimised(PlanetviewData.window);
    ButtonBalloon(control, HelpWidth, PlanetviewHelpText(id, collapsed));
}
