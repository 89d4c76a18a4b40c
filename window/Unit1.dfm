object Form1: TForm1
  Left = 243
  Top = 458
  BorderStyle = bsSingle
  Caption = 'Dravolin'
  ClientHeight = 320
  ClientWidth = 211
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnActivate = FormActivate
  PixelsPerInch = 96
  TextHeight = 13
  object Shape1: TShape
    Left = 80
    Top = 24
    Width = 49
    Height = 17
    AccessibleName = 'Segmento a'
    AccessibleRole = arToggleButton
    AccessibleCheckedColor = clRed
    OnMouseDown = Shape1MouseDown
  end
  object Shape2: TShape
    Left = 136
    Top = 48
    Width = 17
    Height = 49
    AccessibleName = 'Segmento b'
    AccessibleRole = arToggleButton
    AccessibleCheckedColor = clRed
    OnMouseDown = Shape2MouseDown
  end
  object Shape3: TShape
    Left = 136
    Top = 128
    Width = 17
    Height = 49
    AccessibleName = 'Segmento c'
    AccessibleRole = arToggleButton
    AccessibleCheckedColor = clRed
    OnMouseDown = Shape3MouseDown
  end
  object Shape4: TShape
    Left = 80
    Top = 184
    Width = 49
    Height = 17
    AccessibleName = 'Segmento d'
    AccessibleRole = arToggleButton
    AccessibleCheckedColor = clRed
    OnMouseDown = Shape4MouseDown
  end
  object Shape5: TShape
    Left = 56
    Top = 128
    Width = 17
    Height = 49
    AccessibleName = 'Segmento e'
    AccessibleRole = arToggleButton
    AccessibleCheckedColor = clRed
    OnMouseDown = Shape5MouseDown
  end
  object Shape6: TShape
    Left = 56
    Top = 48
    Width = 17
    Height = 49
    AccessibleName = 'Segmento f'
    AccessibleRole = arToggleButton
    AccessibleCheckedColor = clRed
    OnMouseDown = Shape6MouseDown
  end
  object Shape7: TShape
    Left = 80
    Top = 104
    Width = 49
    Height = 17
    AccessibleName = 'Segmento g'
    AccessibleRole = arToggleButton
    AccessibleCheckedColor = clRed
    OnMouseDown = Shape7MouseDown
  end
  object RadioButton1: TRadioButton
    Left = 8
    Top = 216
    Width = 41
    Height = 17
    Caption = 'BIN'
    TabOrder = 0
    Checked = True
    TabStop = True
    OnClick = RadioButton1Click
  end
  object RadioButton2: TRadioButton
    Left = 56
    Top = 216
    Width = 41
    Height = 17
    Caption = 'OCT'
    TabOrder = 1
    OnClick = RadioButton2Click
  end
  object RadioButton3: TRadioButton
    Left = 104
    Top = 216
    Width = 41
    Height = 17
    Caption = 'DEC'
    TabOrder = 2
    OnClick = RadioButton3Click
  end
  object RadioButton4: TRadioButton
    Left = 152
    Top = 216
    Width = 41
    Height = 17
    Caption = 'HEX'
    TabOrder = 3
    OnClick = RadioButton4Click
  end
  object Panel1: TPanel
    Left = 8
    Top = 240
    Width = 193
    Height = 33
    TabOrder = 4
    BevelOuter = bvNone
    BorderStyle = bsSingle
    Ctl3D = False
    ParentCtl3D = False
    object Label1: TLabel
      Left = 8
      Top = 10
      Width = 70
      Height = 13
      Caption = 'Cátodo Común'
      FocusControl = Panel1
    end
    object lblNormal: TLabel
      Left = 88
      Top = 10
      Width = 23
      Height = 13
      Caption = 'valor'
    end
  end
  object Panel2: TPanel
    Left = 8
    Top = 280
    Width = 193
    Height = 33
    TabOrder = 5
    BevelOuter = bvNone
    BorderStyle = bsSingle
    Ctl3D = False
    ParentCtl3D = False
    object Label5: TLabel
      Left = 8
      Top = 10
      Width = 67
      Height = 13
      Caption = 'Ánodo Común'
      FocusControl = Panel2
    end
    object lblNegado: TLabel
      Left = 88
      Top = 10
      Width = 32
      Height = 13
      Caption = 'Label2'
    end
  end
end
