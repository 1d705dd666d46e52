#pragma once

#include <QString>

class TabelaImportacao;

// The tidying options of the prospect spreadsheet ("2. Aplicar Opções"),
// applied to every row of the import table. Applying them again changes
// nothing more. CNPJs may hold letters (the alphanumeric CNPJ): they are
// kept, upper-cased.
struct FormatacaoImportacao
{
    bool formatarCep = false;
    bool formatarCpf = false;
    bool formatarCnpj = false;
    bool formatarCodigo = false;
    bool formatarDocumento = false;

    void Aplicar(TabelaImportacao &tabela) const;
    void AplicarLinha(TabelaImportacao &tabela, int linha) const;

    // The characters laid into the mask's "9" places in order; the mask's
    // other characters are copied; places left over stay blank and blanks at
    // the end are dropped. No characters give an empty text.
    static QString Mascarar(const QString &caracteres, const QString &mascara);
    // Digits and ASCII letters only, letters upper-cased.
    static QString DigitosELetras(const QString &texto);
    // Fourteen characters: twelve digits or letters, two digits.
    static bool PareceCnpj(const QString &caracteres);
    // The digits of a CEP; seven digits are a CEP kept as a number, which
    // lost its leading zero (5010000 is 05010-000).
    static QString DigitosCep(const QString &cep);
    // A code as a number of five digits ("00042"); empty and non-numeric
    // codes stay as they are.
    static QString Codigo(const QString &codigo);

    static inline const QString MascaraCep = QStringLiteral("99999-999");
    static inline const QString MascaraCpf = QStringLiteral("999.999.999-99");
    static inline const QString MascaraCnpj = QStringLiteral("99.999.999/9999-99");
};
