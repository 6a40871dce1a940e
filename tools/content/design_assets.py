def Lavori():
    return []
