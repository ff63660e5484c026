#pragma once
// Pages that show a tenant's template HTML in Qt WebEngine: a template may carry any
// markup, so none of its scripts run and it reaches neither local files nor the
// network. The program's own scripts still run, in the application's script world.
class QWebEnginePage;

namespace SafeTemplatePage {

void LockDown(QWebEnginePage* page);

} // namespace SafeTemplatePage
