#pragma once

class Report;
class ReportTemplateStore;
struct ReportTemplate;

// The questions the report windows ask before a layout is lost or saved
// empty, and the way back to the layout built into the program.
namespace ModeloPadrao {
// True when the layout prints something, or when the user wants it saved
// though its pages would come out blank.
bool ConfirmarSalvar(const ReportTemplate &modelo);
// Asks whether the built-in layout should take the place of the one the
// user made.
bool ConfirmarRestaurar();
// Asks, then writes the report's built-in layout to the store under its
// template name and gives it to the report; false when the user said no or
// the row could not be written.
bool Restaurar(Report &relatorio, ReportTemplateStore &modelos);
} // namespace ModeloPadrao
