object Form1: TForm1
  Color = clBtnFace
  Font.Color = -16777208
  Hint.Color = $FF000018
  Brush.Color = clNone
  ParentColor = False
  object Button1: TAdvGlowButton
    Fill.ColorTo = 9588224
    ColorMirror = $00FF00
    ColorMap.BtnSelectedFont = clBlack
    Border.Color = clDefault
    Link.Color = clHotLight
    Edit.Color = clWindow
  end
end
