#pragma once

#include "system/planilhas/Planilha.h"

#include <QtGlobal>

// What one reading of a spreadsheet may build and how it shows its
// progress: every cell position a row takes (empty ones before its last
// cell too) and every shared text count against the limit, and the texts'
// characters against a budget proportional to it; a limit passed stops the
// reading with its own message. The progress window shows only for large
// files; its "Cancelar" stops the reading.
class ControleLeituraPlanilha
{
public:
    ControleLeituraPlanilha(const Planilha::Limites &limites, Planilha &planilha);
    ~ControleLeituraPlanilha();

    // Adds cell positions; false (and the refusal) past the limit.
    bool celulas(qint64 quantidade);
    // Adds a shared text of that many characters; false past a limit.
    bool texto(qint64 caracteres);
    // Characters of text each cell of the limit may hold on average.
    static constexpr qint64 CaracteresPorCelula = 32;

    // The bytes the reading is going to go through; large ones show the
    // progress window.
    void iniciar(qint64 total);
    // Bytes gone through so far; false (the reading cancelled) when the
    // user asked to stop.
    bool andamento(qint64 feitos);

    // From this size on the reading shows its progress.
    static constexpr qint64 TamanhoComProgresso = 4 * 1024 * 1024;

private:
    bool recusar(const QString &mensagem);

    Planilha::Limites m_limites;
    Planilha &m_planilha;
    qint64 m_celulas = 0;
    qint64 m_textos = 0;
    qint64 m_caracteres = 0;
    qint64 m_total = 0;
    int m_passo = 0;
    bool m_mostrando = false;
};
