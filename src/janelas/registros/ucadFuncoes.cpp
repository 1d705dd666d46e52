/*
 * A registry window that adds only a confirmation before the navigator's Cancel button.
 */
#include "janelas/registros/ucadFuncoes.h"

#include "framework/dataaware/DataNavigator.h"
#include "framework/services/Services.h"

TcadFuncoes::TcadFuncoes(const DescritorRegistro &descritor, const QList<QObject *> &modulos, QWidget *parent)
    : TcadRegistro(descritor, modulos, parent)
{
    // The hook yields true only when Ok is answered; any other answer keeps the typed values.
    navPrincipal->setBeforeAction(DataNavigator::Button::Cancel, [] {
        return Services::prompter().message(MessageType::Confirmation, PerguntaCancelar, MessageButtons::OkCancel)
            == MessageAnswer::Ok;
    });
}
