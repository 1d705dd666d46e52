#pragma once

// The wait cursor for as long as this object lives, where the program has
// a display (tools without one are left alone).
class CursorOcupado
{
public:
    CursorOcupado();
    ~CursorOcupado();
    CursorOcupado(const CursorOcupado &) = delete;
    CursorOcupado &operator=(const CursorOcupado &) = delete;

private:
    bool m_ativo;
};
