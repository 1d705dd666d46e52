/*
 * Starts a test system in one of two ways: an empty embedded database, or a settings file naming a
 * given database. It then sets the session's product and user, writes optional rows, and builds
 * the finance, relationship and sales modules. The destructor frees the modules in reverse order
 * of creation, all before the SistemaTeste member.
 */
#include "support/modulos/ModulosTeste.h"

#include "support/data/CobrancaFixture.h"

#include "finance/udtmFiscaloria.h"
#include "relationship/udtmRelvanta.h"
#include "suite/udtmMerka.h"

ModulosTeste::ModulosTeste() = default;

ModulosTeste::~ModulosTeste()
{
    merka.reset();
    relvanta.reset();
    fiscaloria.reset();
}

Connection &ModulosTeste::banco() const
{
    return sistema().IBODatabase;
}

ModulosTeste::Opcoes ModulosTeste::Cobranca()
{
    Opcoes opcoes;
    opcoes.usuario = 7;
    opcoes.contasClientes = false;
    opcoes.antes = &CobrancaFixture::Criar;
    return opcoes;
}

bool ModulosTeste::iniciar(const Opcoes &opcoes)
{
    if (opcoes.banco.isEmpty()) {
        teste.iniciarVazio();
    } else {
        // The settings are written with CRLF line ends and AjustarDataHora set to 0, before
        // iniciar reads them.
        teste.programa.write("sistema.ini",
            "[Dados]\r\nDir=" + opcoes.banco.toLocal8Bit() + "\r\nSenha=" + opcoes.senha.toLocal8Bit()
                + "\r\n[Sistema]\r\nAjustarDataHora=0\r\n");
        teste.iniciar();
    }
    if (!opcoes.modulo.isEmpty())
        sistema().ModuloAtual = opcoes.modulo;
    sistema().IdUsuarioAtual = opcoes.usuario;
    // Either failing step returns false before any module is made, with the system left started.
    if (opcoes.contasClientes
        && !teste.inserir(QStringLiteral("FSC_CONFIGURACAO"),
            { { "ID_CONFIGURACAO", 1 }, { "CD_CONTA_ATIVO", "1" }, { "CD_CONTA_CLIENTES", "1.1.03" } }))
        return false;
    if (opcoes.antes && !opcoes.antes(banco()))
        return false;
    fiscaloria = std::make_unique<TdtmFiscaloria>(sistema());
    relvanta = std::make_unique<TdtmRelvanta>(sistema());
    relvanta->LigarFinanceiro(*fiscaloria);
    merka = std::make_unique<TdtmMerka>(sistema(), *fiscaloria);
    return true;
}
