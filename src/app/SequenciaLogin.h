#pragma once

class QWidget;
class TdtmSistema;

// The login: release notes, the login window, the logged-in user's group and
// the module right. Returns true when a user is logged in; false when the
// program is ending (the process service has been asked to quit) or when the
// database has no user at all.
bool ExecutarLogin(TdtmSistema &sistema, QWidget *janelaPrincipal);
